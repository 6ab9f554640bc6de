/*
 * Picks what to drive once, in the constructor, then on each Step turns the car's pose into
 * throttle, steer and handbrake and feeds them as input. A planned way runs through _tracker and
 * can be replaced by Replan; a fixed route or the free-drive round runs through _follower. A
 * non-empty _problem is final: Ready turns false and each later Step returns Failed without
 * feeding anything.
 */
#include "platform/kit/Autopilot.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/LevelRoute.h"
#include "platform/kit/MovingObstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"

namespace Kit {

Autopilot::Autopilot(const Engine::Scene& scene, RoutePlanner planner) : _planner(std::move(planner)) {
    _car = scene.FindFirst<VehicleController>();
    const LevelRoute* route = nullptr;
    if (_planner) {
        if ((_level = scene.FindFirst<ParkingLevel>())) {
            // Only obstacles directly under this level's object are kept, so others in the scene
            // do not hold the car back.
            for (auto* m : scene.FindAll<MovingObstacle>())
                if (m->GetTransform().Parent() == &_level->GetTransform()) _movers.emplace_back(m);
            if (!_car) _problem = "no car in the scene";
            else Replan();
            return;
        }
    } else {
        for (auto* level : scene.FindAll<ParkingLevel>())
            if ((route = level->Owner().Get<LevelRoute>())) {
                _level = level;
                break;
            }
    }
    // Reached when no level was taken, with or without a planner. Routes without waypoints are
    // passed over because FreeDrive tests for a non-empty _round.
    if (!_level)
        for (auto* r : scene.FindAll<LevelRoute>())
            if (!r->Owner().Has<ParkingLevel>() && !r->waypoints.empty()) {
                _round = r->WorldWaypoints();
                route = r;
                break;
            }
    if (!route) _problem = _planner ? "no career level or free-drive round is shown" : "no career level with a route is shown";
    else if (!_car) _problem = "no car in the scene";
    else _follower.emplace(route->WorldWaypoints(), _car->settings);
}

bool Autopilot::Replan() {
    std::string why;
    const std::vector<PathPose> path = _planner(why);
    if (path.empty()) {
        _problem = why.empty() ? "no way in" : why;
        return false;
    }
    _tracker.emplace(path, _car->settings);
    // Time spent at the end of the old way must not count against the new one.
    _routeDoneAt.reset();
    return true;
}

bool Autopilot::Waiting() const {
    for (const auto& m : _movers)
        if (m && !m->Done()) return true;
    return false;
}

void Autopilot::Release() {
    Engine::Input::FeedAxis("Vertical", 0);
    Engine::Input::FeedAxis("Horizontal", 0);
    Engine::KeyBindings::Feed(Engine::Action::Handbrake, false);
}

Autopilot::State Autopilot::Step() {
    if (!Ready()) return State::Failed;
    if ((!_level && !FreeDrive()) || !_car) {
        _problem = "the level or the car is gone";
        Release();
        return State::Failed;
    }
    // Starts the round again before this step drives, so a follower that is done is not stepped
    // further.
    if (FreeDrive() && _follower->Done()) _follower.emplace(_round, _car->settings);
    // The outcome is read before a new command is worked out, so the car is not driven on once the
    // level has ended.
    if (_level) switch (_level->State()) {
        case ParkingLevel::Outcome::Finished: Release(); return State::Parked;
        case ParkingLevel::Outcome::Failed:
            _problem = _level->Cause() == FailCause::Clock         ? "the clock ran out"
                       : _level->Cause() == FailCause::OutOfBounds ? "out of bounds"
                       : _level->Cause() == FailCause::Facing      ? "the car stood in the bay the wrong way round"
                                                                   : "too many touches";
            Release();
            return State::Failed;
        case ParkingLevel::Outcome::Driving: break;
    }

    const auto& t = _car->GetTransform();
    CarPose pose;
    pose.position = {t.Position().x, t.Position().z};
    pose.heading = t.EulerAngles().y;
    pose.speed = _car->ForwardSpeed();
    const double now = Engine::Time::Now();

    DriveCommand cmd;
    if (_tracker && Waiting()) {
        // The way in is planned for after the parked car has pulled out: held until it has.
        cmd = DriveCommand{0, 0, true};
        _movedAt = now;
        _routeDoneAt.reset();
    } else if (_tracker) {
        // Astray, or at the way's end outside the bay: a new way from where the car stands,
        // once it stands.
        const bool astray = _tracker->Offset() > strayMetres || (_tracker->Done() && !_level->CarInBay());
        if (astray && std::abs(pose.speed) < 0.05f) {
            // Counts over the whole drive, leaving out the constructor's first plan: with
            // maxReplans at 4, the fifth request gives up.
            if (++_replans > maxReplans) {
                _problem = "the car strayed from the way " + std::to_string(maxReplans) + " times";
                Release();
                return State::Failed;
            }
            if (!Replan()) {
                Release();
                return State::Failed;
            }
        }
        // astray keeps its value from before Replan, so the car stays braked for this step and
        // takes the new way from the next one.
        cmd = astray ? DriveCommand{0, 0, true} : _tracker->Step(pose);
    } else {
        cmd = _follower->Step(pose);
    }
    Engine::Input::FeedAxis("Vertical", cmd.throttle);
    Engine::Input::FeedAxis("Horizontal", cmd.steer);
    Engine::KeyBindings::Feed(Engine::Action::Handbrake, cmd.handbrake);

    // The stuck timer runs only under throttle at a speed of 0.1 or less; a _movedAt of 0 means it
    // is not set yet. If the car last moved at 10 s and stuckSeconds is 3, it fails once now
    // passes 13 s.
    if (cmd.throttle == 0 || std::abs(pose.speed) > 0.1f || _movedAt == 0) _movedAt = now;
    if (now - _movedAt > stuckSeconds) {
        _problem = "the car is stuck";
        Release();
        return State::Failed;
    }
    const bool done = _tracker ? _tracker->Done() : _follower->Done();
    // Reaching the end is not enough: the level itself has to report Finished, and gets
    // stuckSeconds to do so. The free-drive round has no such limit, as it starts again.
    if (_level && done) {
        if (!_routeDoneAt) _routeDoneAt = now;
        if (now - *_routeDoneAt > stuckSeconds) {
            _problem = "the route ended outside the bay";
            Release();
            return State::Failed;
        }
    }
    return State::Driving;
}

}  // namespace Kit
