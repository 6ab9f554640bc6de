/*
 * Only raises the cancel event; hiding the window is up to its listeners.
 */
#include "level/LeaveCancelButton.h"

#include "level/GameUIEvents.h"

namespace Ravelo::Game {

void LeaveCancelButton::HidePopUp() { GameUIEvents::SendCancelLeaveButtonClicked(); }

}  // namespace Ravelo::Game
