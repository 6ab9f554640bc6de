#include "platform/kit/RouteFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kit {

namespace {
using Engine::Vec2;
constexpr float Pi = 3.14159265f;
}  // namespace

RouteFollower::RouteFollower(std::vector<Waypoint> route, const CarSettings& car)
    : _route(std::move(route)), _car(car) {}

void RouteFollower::BuildLegs(Vec2 start) {
    _built = true;
    Vec2 from = start;
    for (std::size_t i = 0; i < _route.size();) {
        Leg leg;
        leg.reverse = _route[i].reverse;
        leg.points.push_back(from);
        leg.speeds.push_back(0);
        leg.arc.push_back(0);
        for (; i < _route.size() && _route[i].reverse == leg.reverse; ++i) {
            const Vec2 p = _route[i].position;
            const float step = glm::length(p - leg.points.back());
            if (step < 1e-3f) continue;
            leg.arc.push_back(leg.arc.back() + step);
            leg.points.push_back(p);
            leg.speeds.push_back(_route[i].speed);
        }
        from = leg.points.back();
        if (leg.points.size() > 1) _legs.push_back(std::move(leg));
    }
}

Vec2 RouteFollower::PointAt(const Leg& leg, float s) {
    const std::size_t n = leg.points.size();
    for (std::size_t j = 1; j < n; ++j)
        if (s <= leg.arc[j]) {
            const float len = leg.arc[j] - leg.arc[j - 1];
            return leg.points[j - 1] + (leg.points[j] - leg.points[j - 1]) * ((s - leg.arc[j - 1]) / len);
        }
    // Past the end: straight on along the last segment, so the car lines up with it.
    const Vec2 dir = glm::normalize(leg.points[n - 1] - leg.points[n - 2]);
    return leg.points[n - 1] + dir * (s - leg.arc[n - 1]);
}

float RouteFollower::Project(const Leg& leg, Vec2 p, float from) {
    float best = from, bestDist = std::numeric_limits<float>::max();
    const std::size_t n = leg.points.size();
    for (std::size_t j = 1; j < n; ++j) {
        if (leg.arc[j] < from) continue;
        const Vec2 a = leg.points[j - 1], ab = leg.points[j] - a;
        const float len = leg.arc[j] - leg.arc[j - 1];
        float t = glm::dot(p - a, ab) / (len * len);
        // The last segment extends beyond its end, so passing the end shows as progress.
        t = std::max(t, 0.f);
        if (j + 1 < n) t = std::min(t, 1.f);
        const float dist = glm::length(a + ab * t - p);
        if (dist < bestDist) {
            bestDist = dist;
            best = std::max(from, leg.arc[j - 1] + t * len);
        }
    }
    return best;
}

DriveCommand RouteFollower::Step(const CarPose& pose) {
    if (!_built) BuildLegs(pose.position);
    DriveCommand cmd;
    if (Done()) {
        cmd.handbrake = true;
        return cmd;
    }
    const Leg& leg = _legs[_leg];
    const float dir = leg.reverse ? -1.f : 1.f;
    const float h = pose.heading * Pi / 180;
    const Vec2 fwd{std::sin(h), std::cos(h)};
    const Vec2 right{fwd.y, -fwd.x};

    _progress = Project(leg, pose.position, _progress);
    const float remaining = leg.arc.back() - _progress;
    if (_stopping || remaining <= stopDistance) {
        _stopping = true;
        cmd.handbrake = true;
        if (std::abs(pose.speed) < 0.05f) {
            ++_leg;
            _progress = 0;
            _stopping = false;
        }
        return cmd;
    }

    // Pure pursuit about the rear axle, which moves along the car's axis either way. The route
    // is the path of the car's centre, so the aim is the rear axle's place on it: half a wheel
    // base back along the car's axis, which lies along the route's tangent.
    const Vec2 rear = pose.position - fwd * (_car.wheelBase / 2);
    const float lookahead = (leg.reverse ? reverseLookahead : forwardLookahead) + 0.35f * std::abs(pose.speed);
    const float at = _progress + lookahead;
    const Vec2 travel = PointAt(leg, at + 0.25f) - PointAt(leg, std::max(0.f, at - 0.25f));
    const Vec2 axis = glm::length(travel) > 1e-4f ? glm::normalize(travel) * dir : fwd;
    const Vec2 target = PointAt(leg, at) - axis * (_car.wheelBase / 2);
    const Vec2 d = target - rear;
    const float lateral = glm::dot(d, right);
    const float angle = std::atan2(2 * _car.wheelBase * lateral, glm::dot(d, d)) * 180 / Pi;
    // The rear axle turns about the same centre either way, so reversing steers with the same
    // sign; a target on the wrong side of the axle needs a full turn towards it.
    cmd.steer = std::clamp(angle / _car.maxSteerAngle, -1.f, 1.f);
    if (glm::dot(d, fwd) * dir < 0) cmd.steer = lateral >= 0 ? 1.f : -1.f;

    std::size_t seg = 1;
    while (seg + 1 < leg.points.size() && leg.arc[seg] < _progress) ++seg;
    float want = leg.speeds[seg];
    want = std::min(want, std::sqrt(2 * planDeceleration * std::max(0.f, remaining - stopDistance)));
    if (std::abs(cmd.steer) > 0.6f) want = std::min(want, 2.5f);
    want = std::max(want, std::min(creepSpeed, leg.speeds[seg]));

    const float along = pose.speed * dir;
    if (along < want - 0.2f) cmd.throttle = dir;
    else if (along > want + 0.4f) cmd.throttle = -dir;
    return cmd;
}

}  // namespace Kit
