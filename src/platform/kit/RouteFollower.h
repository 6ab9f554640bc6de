#pragma once
// The autopilot's driver: follows a route of waypoints leg by leg (a leg is a run of waypoints
// driven in one direction) with pure-pursuit steering about the rear axle and bang-bang speed
// control, stops at the end of each leg, and holds the handbrake once the route is done.
// Throttle is -1, 0 or +1, as a keyboard gives it.
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kit/CarSettings.h"
#include "platform/kit/LevelSet.h"

namespace Kit {

struct DriveCommand {
    float throttle = 0;  // -1, 0, +1
    float steer = 0;     // -1..+1, positive to the right
    bool handbrake = false;
};

struct CarPose {
    Engine::Vec2 position{0};  // centre of the car, x and z
    float heading = 0;         // degrees, 90 faces +x
    float speed = 0;           // signed along the car's forward axis, metres per second
};

class RouteFollower {
public:
    RouteFollower(std::vector<Waypoint> route, const CarSettings& car);

    DriveCommand Step(const CarPose& pose);
    bool Done() const { return _built && _leg >= _legs.size(); }

    // Deceleration planned for stopping at a leg's end, metres per second squared.
    float planDeceleration = 2.0f;
    float creepSpeed = 0.7f;     // the least target speed before a leg's end
    float stopDistance = 0.12f;  // the leg's end counts as reached this close (or when passed)
    // Distance ahead on the route that the steering aims at, at rest, metres; it grows with
    // speed. Reversing aims closer: the trailing steered wheels answer more slowly.
    float forwardLookahead = 2.8f;
    float reverseLookahead = 2.0f;

private:
    struct Leg {
        std::vector<Engine::Vec2> points;  // starts where the previous leg ended
        std::vector<float> speeds;         // target speed on the way to each point
        std::vector<float> arc;            // arc length from the leg's start to each point
        bool reverse = false;
    };
    void BuildLegs(Engine::Vec2 start);
    static Engine::Vec2 PointAt(const Leg& leg, float s);
    // Arc length of the point's projection on the leg, searched from `from` on.
    static float Project(const Leg& leg, Engine::Vec2 p, float from);

    std::vector<Waypoint> _route;
    std::vector<Leg> _legs;
    bool _built = false;
    CarSettings _car;
    std::size_t _leg = 0;
    float _progress = 0;  // arc length of the car's projection on the current leg
    bool _stopping = false;
};

}  // namespace Kit
