#pragma once
// An on-screen control that acts while a finger holds it (the wheel layout's pedals and
// handbrake): held while any finger that went down inside its rect stays down, wherever it
// slides, so a pedal and the wheel work at once under two fingers. The mouse is finger 0. A
// finger that went down elsewhere does nothing here.
#include <set>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Ravelo::Controls {

class TouchHold : public Engine::Component {
public:
    // Set by the scene.
    Engine::SceneBoundEvent onPress;
    Engine::SceneBoundEvent onRelease;
    // The control's image lights up by this much while held (0: it keeps its colour).
    float heldLighten = 0.35f;

    bool Held() const { return !_fingers.empty(); }

protected:
    void OnFrame() override;
    // A control hidden while held lets go.
    void OnDisabled() override;

private:
    void ShowHeld();

    std::set<int> _fingers;
    bool _colourKnown = false;
    Engine::Color _colour{1};
};

}  // namespace Ravelo::Controls
