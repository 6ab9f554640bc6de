/*
 * Opens and closes the levels window on two garage events, and starts it closed.
 */
#include "garage/LevelsWindow.h"

#include "garage/MenuUIEvents.h"

namespace Ravelo::Menu {

void LevelsWindow::OnStarted() {
    MenuUIEvents::OnLevelsWindowButtonClicked.Subscribe<&LevelsWindow::EnablePopUp>(this);
    MenuUIEvents::OnCancelLevelsWindowButtonClicked.Subscribe<&LevelsWindow::DisablePopUp>(this);
    DisablePopUp();
}

// The events are static and outlive this window, so both subscriptions must end here.
void LevelsWindow::OnDestroyed() {
    MenuUIEvents::OnLevelsWindowButtonClicked.Unsubscribe<&LevelsWindow::EnablePopUp>(this);
    MenuUIEvents::OnCancelLevelsWindowButtonClicked.Unsubscribe<&LevelsWindow::DisablePopUp>(this);
}

}  // namespace Ravelo::Menu
