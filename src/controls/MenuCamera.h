#pragma once
// A camera that stands aside in the garage scenes.
#include "platform/engine/Component.h"

namespace Ravelo::Controls {

class MenuCamera : public Engine::Component {
protected:
    void OnStarted() override;
};

}  // namespace Ravelo::Controls
