#pragma once
// The autopilot's driver for a planned path: the car's poses along the way, a few centimetres
// apart, in runs of one direction. It steers the rear axle onto the path by the path's own
// curvature corrected by the heading and side errors (the rear axle moves along the car's axis
// either way, so reversing is the same law on the heading turned round), plans the speed per
// run down to a stop at each run's end, stands still there, and holds the handbrake once the
// last run is done. Throttle is -1, 0 or +1, as a keyboard gives it.
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kit/CarSettings.h"
#include "platform/kit/RouteFollower.h"

namespace Kit {

// A pose of the car's centre on the path, heading in degrees; the run's direction and target
// speed (metres per second) on the way to it.
struct PathPose {
    Engine::Vec2 position{0};
    float heading = 0;
    bool reverse = false;
    float speed = 2;
};

class PathTracker {
public:
    PathTracker(const std::vector<PathPose>& path, const CarSettings& car);

    DriveCommand Step(const CarPose& pose);
    bool Done() const { return _run >= _runs.size(); }
    // How far the rear axle was from the path at the last step, metres.
    float Offset() const { return _offset; }

    // Gains of the steering law: per radian of heading error and per metre of side error.
    float headingGain = 1.3f;
    float sideGain = 0.7f;
    float planDeceleration = 1.2f;  // metres per second squared, for the stop at a run's end
    float creepSpeed = 0.5f;        // the least target speed before the end
    float stopDistance = 0.05f;     // the run's end counts as reached this close (or when passed)

private:
    struct Point {
        Engine::Vec2 axle;  // the rear axle
        float travel;       // the direction of travel, radians: the heading, turned round reversing
        float curvature;    // of the travel direction, per metre
        float arc;
        float speed;
    };
    struct Run {
        std::vector<Point> points;
        bool reverse = false;
    };

    std::vector<Run> _runs;
    CarSettings _car;
    std::size_t _run = 0, _at = 0;
    bool _stopping = false;
    float _offset = 0;
};

}  // namespace Kit
