/*
 * Polls the button each frame and passes its state to Set, which notifies listeners only on a
 * change, so disabling an unpressed control stays silent.
 */
#include "controls/HoldButton.h"

#include "platform/engine/SceneObject.h"

namespace Ravelo::Controls {

void HoldButton::OnStarted() { _button = Owner().Get<Engine::UiButton>(); }

void HoldButton::OnFrame() {
    if (auto* button = _button.Get()) Set(button->IsPressed());
}

void HoldButton::OnDisabled() { Set(false); }

void HoldButton::Set(bool held) {
    if (held == _held) return;
    _held = held;
    (held ? onPress : onRelease).Invoke();
}

}  // namespace Ravelo::Controls
