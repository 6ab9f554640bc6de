#pragma once
// The ten career levels of the play scene, built from assets/levels.json: under a container, one
// hidden object per level (child 0 is level 0), standing at its place in the city (see
// CityLoader.h). Each level carries, in order, its spawn point (its
// first child), its bay marking and its obstacles, and on itself the kit's parking-level manager
// and the level's route for the autopilot. The play scene brings the city around them.
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/kit/LevelSet.h"

namespace Ravelo::Scenes {

inline constexpr int CareerLevelCount = 10;
// Height of a spawn point above the ground: the car templates stand on their wheels at their
// origin; a little air keeps a new car from touching the ground with its body.
inline constexpr float SpawnHeight = 0.05f;

// assets/levels.json, or the file the environment variable names (tests try other files).
inline constexpr const char* LevelsVariable = "PARKING_LEVELS";
std::string CareerLevelsPath();
// The levels, read once per run. Throws std::runtime_error naming the file, the level and the
// fault (see Kit::LoadLevels), or when the file does not hold exactly ten levels.
const std::vector<Kit::LevelData>& CareerLevelList();
// Reads the levels at start-up, so that a bad file stops the game before any scene.
void CheckCareerLevels();

void BuildCareerLevels(Engine::Scene& scene, Engine::SceneObject& container);

}  // namespace Ravelo::Scenes
