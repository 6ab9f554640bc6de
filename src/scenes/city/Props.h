#pragma once
// The props of the city and the career levels: light bodies that the car knocks over, in both
// modes.
#include <vector>

#include "content/City.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Scenes {

// Props (cones, barriers, bins, boxes) under parent, at their places in the parent's frame: each a
// light body that the car knocks over, with its hit sounds and dust (Props.cpp).
void BuildProps(Engine::Scene& scene, Engine::SceneObject& parent, const std::vector<Game::PropData>& props,
                const Game::PropTable& table);

}  // namespace Ravelo::Scenes
