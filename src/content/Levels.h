#pragma once
// The career's levels as data (assets/levels.json): from 1 to MaxLevels levels, the career as
// long as the file. The figures' spans and the file's shape are told in docs/levels.md.
#include <string>
#include <vector>

#include "content/Props.h"
#include "platform/kit/LevelSet.h"

namespace Ravelo::Game {

struct LevelBounds {
    static constexpr int MaxLevels = 60;
    static constexpr int MaxObstacles = 200;
    static constexpr int MaxProps = 200;
    // The career's share of the play scene's 50,000 objects (the city has the rest), counted
    // from above: 30 a level, 25 an obstacle (a parked car is a whole car), a prop its parts and
    // itself. The shipped ten: about 1,250 by this count, 1,026 built.
    static constexpr int MaxObjects = 10000;
};

// Reads the level list; throws std::runtime_error naming the file, the level and what is wrong
// (malformed JSON, a level without a spawn point or a bay, a bad field, a prop kind the table
// lacks, two levels of one id, no levels or more than MaxLevels).
std::vector<Kit::LevelData> ParseLevels(const std::string& text, const std::string& file, const PropTable& props);

// assets/levels.json, or the file the environment variable names.
inline constexpr const char* LevelsVariable = "PARKING_LEVELS";

}  // namespace Ravelo::Game
