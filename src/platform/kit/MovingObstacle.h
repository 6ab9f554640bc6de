#pragma once
// An obstacle of a parking level that drives off on a timer: a parked car that pulls out while
// the player waits. After `move.after` seconds of the attempt it goes from where it stood
// through the poses of its path, in straight legs at `move.speed`, turning evenly on each leg;
// then it stands at the last pose, or it is gone (driven off out of the level). Its object
// carries a kinematic body, so the car meets it as any obstacle and a hit is a touch.
//
// It is driven from the physics' fixed step, never from the frame's time, so that a run and its
// replay see it at the same place on the same step: its clock runs while its level's attempt
// does (not once the attempt ended, nor while the level is held).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/kit/LevelSet.h"

namespace Kit {

class ParkingLevel;

class MovingObstacle final : public Engine::Component {
public:
    ObstacleMove move;
    Engine::Ref<ParkingLevel> level;  // found among the parents when left empty

    enum class Phase { Waiting, Moving, Stopped, Gone };
    Phase State() const { return _phase; }
    // It has stood still at its end, or left: the way it leaves open stays open.
    bool Done() const { return _phase == Phase::Stopped || _phase == Phase::Gone; }
    // Seconds of the attempt it has counted.
    double Clock() const { return _clock; }
    // Where it stands for good, in its parent's frame (for the planner, which plans the way in
    // for after it has gone); false when it leaves.
    bool FinalPose(GroundPose& pose) const;

    // Its pose `seconds` into the attempt, from the pose it started at; `gone` says whether it
    // has left by then.
    static GroundPose PoseAt(const GroundPose& start, const ObstacleMove& move, double seconds, bool& gone);
    // Seconds from the attempt's start to its last pose.
    static double EndSeconds(const GroundPose& start, const ObstacleMove& move);

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Step(double seconds);
    GroundPose _start;
    bool _started = false;
    double _clock = 0;
    Phase _phase = Phase::Waiting;
    Engine::PreStepHook _hook;
};

}  // namespace Kit
