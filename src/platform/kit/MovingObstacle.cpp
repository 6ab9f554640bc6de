/*
 * Moves an obstacle along its path as a function of a clock. Step(), hooked into the physics
 * pre-step, adds up _clock while the level is being driven and asks PoseAt() for the pose at that
 * moment, so no error builds up from step to step. OnStarted() must have measured _start first,
 * since path distances begin there.
 */
#include "platform/kit/MovingObstacle.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/ParkingLevel.h"

namespace Kit {

namespace {

float HeadingOf(const Engine::Transform& t) {
    const Engine::Vec3 f = t.LocalRotation() * Engine::Vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

double MovingObstacle::EndSeconds(const GroundPose& start, const ObstacleMove& move) {
    double metres = 0;
    Engine::Vec2 at = start.position;
    for (const GroundPose& p : move.path) {
        metres += glm::length(p.position - at);
        at = p.position;
    }
    return move.after + metres / std::max(move.speed, 0.01f);
}

GroundPose MovingObstacle::PoseAt(const GroundPose& start, const ObstacleMove& move, double seconds, bool& gone) {
    gone = false;
    // With after 2, speed 1.5 and seconds 4, left is 3 m; a first leg of 2 m leaves 1 m, a quarter
    // of a second leg of 4 m. A leg of no length is passed over, so it never divides by zero.
    double left = (seconds - move.after) * move.speed;  // metres driven
    if (left <= 0 || move.path.empty()) return start;
    GroundPose from = start;
    for (const GroundPose& to : move.path) {
        const double leg = glm::length(to.position - from.position);
        if (left < leg) {
            const float k = static_cast<float>(left / leg);
            // The shorter way round from one heading to the next.
            const float turn = std::remainder(to.heading - from.heading, 360.f);
            return {from.position + (to.position - from.position) * k, from.heading + turn * k};
        }
        left -= leg;
        from = to;
    }
    gone = move.leaves;
    return from;
}

bool MovingObstacle::FinalPose(GroundPose& pose) const {
    if (move.leaves) return false;
    pose = move.path.empty() ? _start : move.path.back();
    return true;
}

void MovingObstacle::OnStarted() {
    const auto& t = GetTransform();
    _start = {{t.LocalPosition().x, t.LocalPosition().z}, HeadingOf(t)};
    _started = true;
    if (!level)
        for (const Engine::Transform* p = t.Parent(); p; p = p->Parent())
            if (auto* l = p->Owner().Get<ParkingLevel>()) {
                level = l;
                break;
            }
}

void MovingObstacle::OnEnabled() {
    _hook = GetScene().Physics().AddPreStep([this](double seconds) { Step(seconds); });
}

// The hook's lambda holds this, so it must not outlive the enabled state.
void MovingObstacle::OnDisabled() { _hook.Remove(); }

void MovingObstacle::Step(double seconds) {
    if (!_started || Done() || !level) return;
    if (level->State() != ParkingLevel::Outcome::Driving || level->IsHeld()) return;
    _clock += seconds;
    if (_clock < move.after) return;
    bool gone = false;
    const GroundPose p = PoseAt(_start, move, _clock, gone);
    // The last pose is still written on the step that ends the drive; Done() stops only the steps
    // after it.
    _phase = gone ? Phase::Gone : _clock >= EndSeconds(_start, move) ? Phase::Stopped : Phase::Moving;
    auto& t = GetTransform();
    const Engine::Vec3 at = t.LocalPosition();
    // The path is flat, so the height stays as it was.
    t.SetLocalPosition({p.position.x, at.y, p.position.y});
    t.SetLocalRotation(Engine::FromEuler({0, p.heading, 0}));
}

// Hidden between frames, not in the middle of a physics step.
void MovingObstacle::OnFrame() {
    if (_phase == Phase::Gone && Owner().IsSelfShown()) Owner().Hide();
}

}  // namespace Kit
