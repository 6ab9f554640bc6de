/*
 * Turns the four choosing events into an overlay that is either opaque and blocking or invisible
 * and open to touches. It listens only while enabled, so an event sent while it is disabled leaves
 * the overlay as it was.
 */
#include "garage/Lock.h"

#include "garage/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Menu {

using Ravelo::Menu::MenuUIEvents;

void Lock::OnCreated() {
    _canvasGroup = Owner().Get<Engine::UiCanvasGroup>();
    SetOverlay(Invisible);
}

void Lock::OnEnabled() {
    MenuUIEvents::OnChoosingCar.Subscribe<&Lock::Activate>(this);
    MenuUIEvents::OnEndChoosingCar.Subscribe<&Lock::Disable>(this);
    MenuUIEvents::OnChoosingSpecialCar.Subscribe<&Lock::ActivateSpecialCar>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Subscribe<&Lock::DisableSpecialCar>(this);
}

void Lock::OnDisabled() {
    MenuUIEvents::OnChoosingCar.Unsubscribe<&Lock::Activate>(this);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe<&Lock::Disable>(this);
    MenuUIEvents::OnChoosingSpecialCar.Unsubscribe<&Lock::ActivateSpecialCar>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Unsubscribe<&Lock::DisableSpecialCar>(this);
}

void Lock::Activate() {
    _specialCarDeactivated.Invoke();
    SetOverlay(Visible);
}

void Lock::Disable() {
    _specialCarActivated.Invoke();
    SetOverlay(Invisible);
}

// Raises both scene events, one on each side of the overlay change, where Activate raises only the
// first.
void Lock::ActivateSpecialCar() {
    _specialCarDeactivated.Invoke();
    SetOverlay(Visible);
    _specialCarActivated.Invoke();
}

// The mirrored order: here the deactivated listeners run last.
void Lock::DisableSpecialCar() {
    _specialCarActivated.Invoke();
    SetOverlay(Invisible);
    _specialCarDeactivated.Invoke();
}

// The value serves as opacity and as switch: 1 also blocks touches, 0 lets them through.
void Lock::SetOverlay(int alpha) {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = static_cast<float>(alpha);
    _canvasGroup->blocksTouches = alpha == Visible;
}

}  // namespace Ravelo::Menu
