#pragma once
// Parking paths as plain data: the car's shape and steering, the solid boxes around a level, a
// start pose and a bay, and the plan that leads from one to the other as a list of forward and
// reverse segments. Positions are metres on the ground (x, z), headings degrees about the up
// axis (0 faces +z, 90 faces +x), as in the level file; a pose is the centre of the car.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kit/CarSettings.h"
#include "platform/kit/LevelSet.h"

namespace Planner {

using Kit::GroundPose;

// A solid box seen from above: centre, size (width along its own x, length along its own z)
// and heading.
struct GroundBox {
    Engine::Vec2 center{0};
    Engine::Vec2 size{1};
    float heading = 0;
};

// What the planner knows of a car: the footprint the parking rules test, and the steering
// that bounds its turns (about the rear axle, half a wheel base behind the centre).
struct CarShape {
    Engine::Vec2 size{1.8f, 4.2f};  // width, length
    float wheelBase = 2.6f;
    float maxSteerAngle = 35;  // degrees
    // Kept clear of every box beyond the footprint, on each side, metres: room for the
    // tracker's error and the body's sway.
    float margin = 0.05f;

    static CarShape Of(const Kit::CarSettings& car, float margin = 0.05f);
    // The tightest turn of the centre's rear axle, metres.
    float TurnRadius() const;
};

struct Problem {
    CarShape car;
    std::vector<GroundBox> boxes;
    // The ground the car may use: everything outside this rectangle counts as solid.
    Engine::Vec2 boundsMin{-50}, boundsMax{50};
    GroundPose start;
    GroundPose bay;
    Engine::Vec2 baySize{2.8f, 5.4f};  // width, length
    // Which way the car must face in the bay: either, nose along the bay's heading (forward),
    // against it (reverse), or turned facingTurn degrees from it (heading).
    enum class Facing { Either, Forward, Reverse, Heading } facing = Facing::Either;
    float facingTurn = 0;
};

// One run in one direction: the car's centre poses, a few centimetres apart, from the run's
// first pose (the previous run's last) to its last.
struct Segment {
    bool reverse = false;
    std::vector<GroundPose> poses;
    float length = 0;
};

struct Plan {
    enum class Outcome {
        Found,
        NoWay,         // the search ran out of places to go: no way in for this car
        OutOfTime,     // the time budget stopped the search
        StartBlocked,  // the car stands in an obstacle already
        CarTooLarge,   // the footprint does not fit the bay
    };
    Outcome outcome = Outcome::NoWay;
    std::vector<Segment> segments;
    float length = 0;
    // The least distance from the footprint to a box along the path, metres.
    float clearance = 0;
    double seconds = 0;  // planning time: the processor time of the planning thread
    int expansions = 0;

    bool Found() const { return outcome == Outcome::Found; }
    int DirectionChanges() const { return segments.empty() ? 0 : static_cast<int>(segments.size()) - 1; }
    // Says what happened: "found", "no way in", "no plan in time", ...
    std::string Describe() const;
};

struct PlanOptions {
    // The search stops after this much processor time and says "no plan in time".
    double budgetSeconds = 1.0;
};

// The hybrid search: (x, z, heading) cells expanded by short arcs at a few steering angles,
// forward and back, with a Reeds-Shepp shot to the bay from the nodes it reaches.
Plan PlanPath(const Problem& problem, const PlanOptions& options = {});

}  // namespace Planner
