#pragma once
// The sprites shared by the level buttons.
#include <string>

namespace Ravelo::Menu {

struct LevelGUIData {
    std::string defaultForeground;     // a completed level
    std::string lockedForeground;      // a locked level
    std::string inProgressForeground;  // a level in progress
    std::string activeStar;            // an earned star
    std::string disabledStar;          // a star not earned
};

}  // namespace Ravelo::Menu
