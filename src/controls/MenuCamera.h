#pragma once
// A camera that stands aside in the garage scenes.
#include "platform/engine/Component.h"

class MenuCamera : public Engine::Component {
protected:
    void OnStarted() override;
};
