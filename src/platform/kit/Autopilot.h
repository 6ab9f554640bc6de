#pragma once
// The level autopilot: drives the car of the shown career level into its bay, through the same
// input a player gives (the axes "Vertical" and "Horizontal" and the space key for the
// handbrake), fed between two frames. Its way comes from a route planner, asked again from
// where the car stands when the car strays from the way or the way ends outside the bay; without
// one it drives the level's own route. Where no career level is shown it drives the shown
// free-drive round (a route on an object without a level manager) round and round.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/kit/PathTracker.h"
#include "platform/kit/RouteFollower.h"

namespace Kit {

class ParkingLevel;
class MovingObstacle;
class VehicleController;

class Autopilot {
public:
    enum class State { Driving, Parked, Failed };
    // The way into the shown level's bay from where the car stands, in world coordinates; empty,
    // with `why` filled in, when there is none.
    using RoutePlanner = std::function<std::vector<PathPose>(std::string& why)>;

    // Takes the shown level (with a planner, or with a route of its own), else the shown
    // free-drive round, and the scene's car; Problem() says what is missing.
    explicit Autopilot(const Engine::Scene& scene, RoutePlanner planner = {});
    // Driving the free-drive round rather than a level.
    bool FreeDrive() const { return !_round.empty(); }

    bool Ready() const { return _problem.empty(); }
    const std::string& Problem() const { return _problem; }
    ParkingLevel* Level() const { return _level.Get(); }
    bool HasCar() const { return static_cast<bool>(_car); }

    // Between two frames: reads the car and feeds the input for the next frame. Parked once the
    // level is finished; Failed (with Problem()) when it failed, the car is gone, or the route is
    // driven to its end without parking. On the free-drive round it drives on (Driving) until the
    // car is stuck or gone (Failed).
    State Step();
    // Lets go of every control.
    static void Release();

    // Game seconds the car may stand at the route's end without the level finishing, or stand
    // still under throttle (against an obstacle), before the autopilot gives up.
    double stuckSeconds = 3;
    // Farther than this from the way (metres), the car asks the planner for a new one; and it
    // asks at most this many times.
    float strayMetres = 0.6f;
    int maxReplans = 4;
    int Replans() const { return _replans; }

private:
    // A new way from where the car stands; false (with the problem) when there is none.
    bool Replan();
    // An obstacle of the level is still to drive off or on its way: the car waits.
    bool Waiting() const;

    RoutePlanner _planner;
    int _replans = 0;
    Engine::Ref<ParkingLevel> _level;
    Engine::Ref<VehicleController> _car;
    std::optional<RouteFollower> _follower;  // a route of the level or the free-drive round
    std::optional<PathTracker> _tracker;     // a planned path
    std::vector<Waypoint> _round;  // the free-drive round, started again at its end
    std::vector<Engine::Ref<MovingObstacle>> _movers;  // the level's, which the way in waits for
    std::optional<double> _routeDoneAt;
    double _movedAt = 0;  // game time the car last moved, or was not asked to
    std::string _problem;
};

}  // namespace Kit
