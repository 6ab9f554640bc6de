#pragma once
// The career levels of the play scene, built from the content's levels: under a container, one
// hidden object per level (child 0 is level 0), standing at its place in the city (see
// content/City.h). Each level carries, in order, its spawn point (its
// first child), its bay marking and its obstacles, and on itself the kit's parking-level manager
// (the autopilot plans its own way in). The play scene brings the city around them.
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/kit/LevelSet.h"

namespace Ravelo {
struct Content;
}

namespace Ravelo::Scenes {

// Height of a spawn point above the ground: the car templates stand on their wheels at their
// origin; a little air keeps a new car from touching the ground with its body.
inline constexpr float SpawnHeight = 0.05f;

void BuildCareerLevels(Engine::Scene& scene, Engine::SceneObject& container, const Content& content);
// The same from other levels than the career's (a pack's), at the content's city.
void BuildCareerLevels(Engine::Scene& scene, Engine::SceneObject& container, const Content& content,
                       const std::vector<Kit::LevelData>& levels);

}  // namespace Ravelo::Scenes
