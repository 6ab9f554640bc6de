#pragma once
// The level autopilot: drives the car of the shown career level along the level's route and parks
// it, through the same input a player gives (the axes "Vertical" and "Horizontal" and the space
// key for the handbrake), fed between two frames. Where no career level is shown it drives the
// shown free-drive round (a route on an object without a level manager) round and round.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/kit/RouteFollower.h"

namespace Kit {

class ParkingLevel;
class VehicleController;

class Autopilot {
public:
    enum class State { Driving, Parked, Failed };

    // Takes the shown level that has a route, else the shown free-drive round, and the scene's
    // car; Problem() says what is missing.
    explicit Autopilot(const Engine::Scene& scene);
    // Driving the free-drive round rather than a level.
    bool FreeDrive() const { return !_round.empty(); }

    bool Ready() const { return _problem.empty(); }
    const std::string& Problem() const { return _problem; }
    ParkingLevel* Level() const { return _level.Get(); }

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

private:
    Engine::Ref<ParkingLevel> _level;
    Engine::Ref<VehicleController> _car;
    std::optional<RouteFollower> _follower;
    std::vector<Waypoint> _round;  // the free-drive round, started again at its end
    std::optional<double> _routeDoneAt;
    double _movedAt = 0;  // game time the car last moved, or was not asked to
    std::string _problem;
};

}  // namespace Kit
