/*
 * Drives the play button through two separate pairs of effects: the race-type events close and
 * open its popup, while the choosing events hide and show the whole object. Subscriptions last
 * until destruction, because a hidden button must still hear the end event that shows it again.
 */
#include "garage/PlayButton.h"

#include "garage/MenuUIEvents.h"

namespace Ravelo::Menu {

void PlayButton::OnStarted() {
    _button = Owner().Get<Engine::UiButton>();
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Subscribe<&PlayButton::EnablePopUp>(this);
    MenuUIEvents::OnTypeOfRaceButtonClicked.Subscribe<&PlayButton::DisablePopUp>(this);
    MenuUIEvents::OnChoosingCar.Subscribe<&PlayButton::Disable>(this);
    MenuUIEvents::OnEndChoosingCar.Subscribe<&PlayButton::Activate>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Subscribe<&PlayButton::Activate>(this);
    MenuUIEvents::OnChoosingSpecialCar.Subscribe<&PlayButton::Disable>(this);
}

void PlayButton::OnDestroyed() {
    MenuUIEvents::OnCancelTypeOfRaceButtonClicked.Unsubscribe<&PlayButton::EnablePopUp>(this);
    MenuUIEvents::OnTypeOfRaceButtonClicked.Unsubscribe<&PlayButton::DisablePopUp>(this);
    MenuUIEvents::OnChoosingCar.Unsubscribe<&PlayButton::Disable>(this);
    MenuUIEvents::OnEndChoosingCar.Unsubscribe<&PlayButton::Activate>(this);
    MenuUIEvents::OnEndChoosingSpecialCar.Unsubscribe<&PlayButton::Activate>(this);
    MenuUIEvents::OnChoosingSpecialCar.Unsubscribe<&PlayButton::Disable>(this);
}

// The click travels as an event, which also comes back to this button and closes its own popup.
void PlayButton::ShowTypeOfRace() { MenuUIEvents::SendTypeOfRaceButtonClicked(); }

}  // namespace Ravelo::Menu
