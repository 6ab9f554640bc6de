#pragma once
// The career levels as data (assets/levels.json, read by the game's content layer). Positions are
// metres on the ground plane of the level (x right, z forward), headings degrees about the up axis
// (90 turns forward to +x).
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Kit {

struct GroundPose {
    Engine::Vec2 position{0};  // x, z
    float heading = 0;
};

// An obstacle that drives off on a timer (a parked car pulling out): after `after` seconds of
// the attempt it goes from its place through the poses of `path`, in straight legs at `speed`,
// and then stands at the last one, or with `leaves` is gone (driven off out of the level).
struct ObstacleMove {
    float after = 0;  // seconds
    float speed = 2;  // metres per second
    std::vector<GroundPose> path;
    bool leaves = false;
};

struct ObstacleData {
    std::string kind;  // "wall", "car", "cone": how it is drawn
    Engine::Vec2 position{0};
    Engine::Vec3 size{1};  // width (x), height, length (z)
    float heading = 0;
    float height = 0;   // of the floor it stands on (a deck's), metres above the level's ground
    ObstacleMove move;  // moves when its path is not empty
};

// A prop of the level that the car may knock over (a cone, a bin): the game builds it by kind.
struct PropPlace {
    int kind = 0;  // its kind's index in the game's prop table, checked when the file is read
    Engine::Vec2 position{0};
    float heading = 0;
};

// A point of a driven round (the free-drive round's route).
struct Waypoint {
    Engine::Vec2 position{0};
    bool reverse = false;  // this leg is driven backwards
    float speed = 3;       // target speed on the way to this point, metres per second
};

// The way a level wants the car to stand in its bay: the bay's heading is the way in, so a car
// parked forwards faces along it and one parked in reverse against it; Heading names the
// heading its nose must face.
enum class Facing { Any, Forward, Reverse, Heading };

struct LevelData {
    std::string id;  // what the level is known by; the career counts levels by their place in the file
    std::string name;
    std::string place;  // where in the city it is played; empty: at the world's origin
    float seconds = 60;  // the count-down clock
    GroundPose spawn;
    GroundPose bay;
    Engine::Vec2 baySize{2.8f, 5.4f};  // width, length
    float bayHeight = 0;               // of the floor it is painted on (a deck's upper floor)
    // The lane left between two kerbs laid along the ramp of the deck nearest the spawn, metres;
    // 0: the ramp as the city builds it.
    float narrowRamp = 0;
    Facing facing = Facing::Any;       // "facing": "forward", "reverse" or a heading; any when missing
    float facingHeading = 0;           // Facing::Heading: degrees, in the level's frame
    float facingTolerance = 30;        // degrees the nose may stand off the way wanted
    bool night = false;                // "time": "night": the lamps and headlights light it
    int reward = 350;                  // dollars a finish with three stars pays
    std::vector<ObstacleData> obstacles;
    std::vector<PropPlace> props;
};

}  // namespace Kit
