/*
 * Separates the three states a level button can be in.
 */
#pragma once

namespace Ravelo::Menu {

enum class LevelGUIState : int { Completed = 0, InProgress = 1, Locked = 2 };

}  // namespace Ravelo::Menu
