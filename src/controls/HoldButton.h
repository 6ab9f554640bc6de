#pragma once
// Turns a button's press and release into two listener lists, for controls that act while held
// (the on-screen gas, brake and steering). Runs in the frame pass, after the pointer was read.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiButton.h"

namespace Ravelo::Controls {

class HoldButton : public Engine::Component {
public:
    // Set by the scene.
    Engine::SceneBoundEvent onPress;
    Engine::SceneBoundEvent onRelease;

protected:
    void OnStarted() override;
    void OnFrame() override;
    // A control hidden or disabled while held lets go.
    void OnDisabled() override;

private:
    void Set(bool held);

    Engine::Ref<Engine::UiButton> _button;
    bool _held = false;
};

}  // namespace Ravelo::Controls
