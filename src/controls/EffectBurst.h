#pragma once
// A one-off effect made from a template (a pickup's sparkle): it plays the particle system of
// its object when it starts and removes the object once the burst is over.
#include "platform/engine/Component.h"

namespace Ravelo::Controls {

class EffectBurst : public Engine::Component {
protected:
    void OnStarted() override;
    void OnFrame() override;
};

}  // namespace Ravelo::Controls
