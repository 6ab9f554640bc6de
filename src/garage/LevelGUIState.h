#pragma once

namespace Ravelo::Menu::LevelsWindow {

enum class LevelGUIState : int { Completed = 0, InProgress = 1, Locked = 2 };

}  // namespace Ravelo::Menu::LevelsWindow
