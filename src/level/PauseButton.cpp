/*
 * Passes the button's pop-up request on as the leave-button event.
 */
#include "level/PauseButton.h"

#include "level/GameUIEvents.h"

namespace Ravelo::Game {

void PauseButton::ShowPopUp() { GameUIEvents::SendLeaveButtonClicked(); }

}  // namespace Ravelo::Game
