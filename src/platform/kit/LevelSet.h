#pragma once
// The career levels as data (assets/levels.json). Positions are metres on the ground plane of the
// level (x right, z forward), headings degrees about the up axis (90 turns forward to +x).
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Kit {

struct GroundPose {
    Engine::Vec2 position{0};  // x, z
    float heading = 0;
};

struct ObstacleData {
    std::string kind;  // "wall", "car", "cone": how it is drawn
    Engine::Vec2 position{0};
    Engine::Vec3 size{1};  // width (x), height, length (z)
    float heading = 0;
};

// A prop of the level that the car may knock over (a cone, a bin): the game builds it by kind.
struct PropPlace {
    std::string kind;
    Engine::Vec2 position{0};
    float heading = 0;
};

struct Waypoint {
    Engine::Vec2 position{0};
    bool reverse = false;  // this leg is driven backwards
    float speed = 3;       // target speed on the way to this point, metres per second
};

// The way a level wants the car to stand in its bay: the bay's heading is the way in, so a car
// parked forwards faces along it and one parked in reverse against it.
enum class Facing { Any, Forward, Reverse };

struct LevelData {
    std::string name;
    std::string place;  // where in the city it is played; empty: at the world's origin
    float seconds = 60;  // the count-down clock
    GroundPose spawn;
    GroundPose bay;
    Engine::Vec2 baySize{2.8f, 5.4f};  // width, length
    Facing facing = Facing::Any;       // "facing": "forward" or "reverse"; any when missing
    int reward = 350;                  // dollars a finish with three stars pays
    std::vector<ObstacleData> obstacles;
    std::vector<PropPlace> props;
    std::vector<Waypoint> route;
};

// Reads the level list; throws std::runtime_error naming the file, the level and what is wrong
// (a missing file, malformed JSON, a level without a spawn point or a bay, a bad field).
std::vector<LevelData> LoadLevels(const std::string& path);
// The same from JSON text; file names the source in messages.
std::vector<LevelData> ParseLevels(const std::string& text, const std::string& file);

}  // namespace Kit
