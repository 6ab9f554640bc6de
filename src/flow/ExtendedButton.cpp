#include "flow/ExtendedButton.h"

namespace Ravelo {

void ExtendedButton::OnEnabled() {
    // Added on every enable and never removed: a button enabled twice disables twice per click,
    // with the same result.
    if (!DisableOnClick) return;
    onClick.AddListener([this] { Disable(); });
}

void ExtendedButton::DisableForSeconds(float seconds) { StartRoutine(Lock(this, seconds)); }

Engine::Routine ExtendedButton::Lock(ExtendedButton* button, float seconds) {
    button->interactable = false;
    co_await Engine::RealSeconds(seconds);
    button->interactable = true;
}

}  // namespace Ravelo
