#pragma once
// The names of the play scene's ad break (BuildCityAdBreak, CityAds.cpp): the level's ad-break
// window, raised after every third finished career level, over the kit's result windows. It takes
// no touches, so the windows beneath stay usable.
namespace Ravelo::Scenes {

namespace Objects {
inline constexpr const char* AdBreakPopUp = "AdBreakPopUp";
inline constexpr const char* AdBreakCount = "AdBreakCount";
inline constexpr const char* AdBreakCircle = "AdBreakCircle";
inline constexpr const char* LevelAdBreak = "LevelAdBreak";
}  // namespace Objects

}  // namespace Ravelo::Scenes
