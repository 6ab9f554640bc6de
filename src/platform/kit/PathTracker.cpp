/*
 * Turns a planned path into throttle and steering. The constructor cuts the path into runs of one
 * direction and stores them as rear-axle points with arc length and curvature. Step() follows the
 * current run from the car's latest pose, brings the car to a stop at its end and goes on to the
 * next run, so it relies on _run, _at and _stopping from earlier calls.
 */
#include "platform/kit/PathTracker.h"

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

using Engine::Vec2;
constexpr float Pi = 3.14159265f;

float Wrap(float a) {
    while (a > Pi) a -= 2 * Pi;
    while (a < -Pi) a += 2 * Pi;
    return a;
}

Vec2 Along(float h) { return {std::sin(h), std::cos(h)}; }

}  // namespace

PathTracker::PathTracker(const std::vector<PathPose>& path, const CarSettings& car) : _car(car) {
    for (const PathPose& p : path) {
        if (_runs.empty() || _runs.back().reverse != p.reverse) {
            Run run;
            run.reverse = p.reverse;
            _runs.push_back(std::move(run));
        }
        const float h = p.heading * Pi / 180;
        // In reverse the axle travels opposite to the nose, hence the half turn.
        Point pt{p.position - Along(h) * (car.wheelBase / 2), p.reverse ? Wrap(h + Pi) : Wrap(h), 0, 0, p.speed};
        auto& points = _runs.back().points;
        if (!points.empty()) {
            const float step = glm::length(pt.axle - points.back().axle);
            // Near-duplicate points are dropped so that arc keeps growing along a run.
            if (step < 1e-3f) continue;
            pt.arc = points.back().arc + step;
        }
        points.push_back(pt);
    }
    // Curvature from the turn of the travel direction over a few points either side, which
    // smooths the steps of the planner's moves.
    for (Run& run : _runs) {
        auto& pts = run.points;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const std::size_t a = i >= 4 ? i - 4 : 0, b = std::min(pts.size() - 1, i + 4);
            const float ds = pts[b].arc - pts[a].arc;
            // A turn of 0.16 rad over 0.8 m gives 0.2, a circle of 5 m radius.
            pts[i].curvature = ds > 1e-3f ? Wrap(pts[b].travel - pts[a].travel) / ds : 0.f;
        }
    }
    // A single point gives no distance to drive.
    _runs.erase(std::remove_if(_runs.begin(), _runs.end(), [](const Run& r) { return r.points.size() < 2; }), _runs.end());
}

DriveCommand PathTracker::Step(const CarPose& pose) {
    DriveCommand cmd;
    if (Done()) {
        cmd.handbrake = true;
        return cmd;
    }
    const Run& run = _runs[_run];
    const float dir = run.reverse ? -1.f : 1.f;
    const float h = pose.heading * Pi / 180;
    const Vec2 rear = pose.position - Along(h) * (_car.wheelBase / 2);

    // The nearest point, searched a little way on from the last one.
    std::size_t best = _at;
    float bestDist = glm::length(run.points[_at].axle - rear);
    // Looking only forward, and at most 2 m of arc, keeps the car from jumping to a later stretch
    // that passes close by.
    for (std::size_t i = _at + 1; i < run.points.size() && run.points[i].arc < run.points[_at].arc + 2.f; ++i) {
        const float d = glm::length(run.points[i].axle - rear);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    _at = best;
    const Point& p = run.points[_at];
    const Point& last = run.points.back();
    const Vec2 tangent = Along(p.travel), right{tangent.y, -tangent.x};
    const float side = glm::dot(rear - p.axle, right);
    _offset = std::abs(side);
    // What is left of the run, counting a car that has passed its end as done.
    const float remaining = std::max(last.arc - p.arc, 0.f) - (_at + 1 == run.points.size() ? glm::dot(rear - last.axle, Along(last.travel)) : 0.f);

    const float along = pose.speed * dir;
    // Once stopping has begun it holds until the car is nearly still, even if remaining grows
    // again; only then does the next run start.
    if (_stopping || remaining <= stopDistance) {
        _stopping = true;
        if (along > 0.4f) cmd.throttle = -dir;
        else cmd.handbrake = true;
        if (std::abs(pose.speed) < 0.05f) {
            ++_run;
            _at = 0;
            _stopping = false;
        }
        return cmd;
    }

    // The rear axle's law: the path's curvature, less the heading and side errors.
    const float travel = run.reverse ? Wrap(h + Pi) : h;
    const float headingError = Wrap(travel - p.travel);
    // sin(x)/x tends to 1 near zero, where dividing would fail.
    const float sinc = std::abs(headingError) > 1e-3f ? std::sin(headingError) / headingError : 1.f;
    // side is positive to the right of the travel direction, so the car is turned left, back to
    // the path.
    const float turn = p.curvature * std::cos(headingError) - headingGain * headingError - sideGain * sinc * side;
    // Backing up, the same wheel angle turns the travel direction the other way, so dir flips the
    // sign.
    const float steerAngle = std::atan(_car.wheelBase * turn) * 180 / Pi * dir;
    cmd.steer = std::clamp(steerAngle / _car.maxSteerAngle, -1.f, 1.f);

    // The highest speed from which planDeceleration still stops the car in time: at 1 m/s² with 2
    // m to go, 2 m/s.
    float want = std::min(p.speed, std::sqrt(2 * planDeceleration * std::max(0.f, remaining - stopDistance)));
    // The floor keeps the car from stalling just short of stopDistance, where the root nears zero.
    want = std::max(want, std::min(creepSpeed, p.speed));
    if (along < want - 0.15f) cmd.throttle = dir;
    else if (along > want + 0.3f) cmd.throttle = -dir;
    return cmd;
}

}  // namespace Kit
