#pragma once
// The play scene's ad break: the level's ad-break window, raised after every third finished career
// level, over the kit's result windows. It takes no touches, so the windows beneath stay usable.
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Scenes {

namespace Objects {
inline constexpr const char* AdBreakPopUp = "AdBreakPopUp";
inline constexpr const char* AdBreakCount = "AdBreakCount";
inline constexpr const char* AdBreakCircle = "AdBreakCircle";
inline constexpr const char* LevelAdBreak = "LevelAdBreak";
}  // namespace Objects

void BuildCityAdBreak(Engine::Scene& scene, Engine::SceneObject& career);

}  // namespace Ravelo::Scenes
