/*
 * Ties the window's showing and hiding to two static events, from its start to its destruction.
 * Each unsubscribe names the same method and the same PopUp pointer as its subscribe.
 */
#include "level/LeaveLevelPopup.h"

#include "level/GameUIEvents.h"

namespace Ravelo::Game {

void LeaveLevelPopup::OnStarted() {
    GameUIEvents::OnLeaveButtonClicked.Subscribe<&PopUp::EnablePopUp>(static_cast<PopUp*>(this));
    GameUIEvents::OnCancelLeaveButtonClicked.Subscribe<&PopUp::DisablePopUp>(static_cast<PopUp*>(this));
    DisablePopUp();
}

// The events are static and outlive this object, so a subscription left behind would call into a
// destroyed window.
void LeaveLevelPopup::OnDestroyed() {
    GameUIEvents::OnLeaveButtonClicked.Unsubscribe<&PopUp::EnablePopUp>(static_cast<PopUp*>(this));
    GameUIEvents::OnCancelLeaveButtonClicked.Unsubscribe<&PopUp::DisablePopUp>(static_cast<PopUp*>(this));
}

}  // namespace Ravelo::Game
