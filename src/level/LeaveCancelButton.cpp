#include "level/LeaveCancelButton.h"

#include "level/GameUIEvents.h"

namespace Ravelo::Game {

void LeaveCancelButton::HidePopUp() { GameUIEvents::OnCancelLeaveButtonClicked.Send(); }

}  // namespace Ravelo::Game
