/*
 * Tests a car's rectangle at a pose against turned boxes and the outer bounds, and measures the
 * room round it or round a point. The constructor works out each box's axes, half sizes and
 * enclosing radius once, so that queries can drop distant boxes by circles before the exact
 * rectangle tests.
 */
#include "planner/Footprints.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Planner {

namespace {

using Engine::Vec2;
constexpr float Pi = 3.14159265358979f;

// The axes of a box turned by a heading: its width runs along x, its length along z.
Vec2 AxisX(float h) { return {std::cos(h), -std::sin(h)}; }
Vec2 AxisZ(float h) { return {std::sin(h), std::cos(h)}; }

// Distance from a point to a rectangle (0 inside).
float PointToBox(Vec2 p, Vec2 c, Vec2 x, Vec2 z, Vec2 half) {
    const Vec2 d = p - c;
    const float u = std::max(0.f, std::abs(glm::dot(d, x)) - half.x);
    const float v = std::max(0.f, std::abs(glm::dot(d, z)) - half.y);
    return std::sqrt(u * u + v * v);
}

std::array<Vec2, 4> Corners(Vec2 c, Vec2 x, Vec2 z, Vec2 half) {
    const Vec2 a = x * half.x, b = z * half.y;
    return {c + a + b, c + a - b, c - a + b, c - a - b};
}

}  // namespace

float Radians(float degrees) { return degrees * Pi / 180; }
float Degrees(float radians) { return radians * 180 / Pi; }

Footprints::Footprints(const Problem& problem)
    : _half(problem.car.size / 2.f), _radius(glm::length(_half)), _min(problem.boundsMin), _max(problem.boundsMax) {
    for (const GroundBox& b : problem.boxes) {
        // Box headings come in degrees, while the queries take the car's heading in radians.
        const float h = Radians(b.heading);
        const Vec2 half = b.size / 2.f;
        _boxes.push_back({b.center, AxisX(h), AxisZ(h), half, glm::length(half)});
    }
}

// Separating axis test: rectangles are apart exactly when their projections part along one of
// their four side directions. The comparison is strict, so boxes that just touch overlap.
bool Footprints::Overlaps(const Box& b, Vec2 center, Vec2 cx, Vec2 cz, Vec2 half) {
    const Vec2 d = b.center - center;
    for (const Vec2& axis : {cx, cz, b.x, b.z}) {
        const float ra = half.x * std::abs(glm::dot(cx, axis)) + half.y * std::abs(glm::dot(cz, axis));
        const float rb = b.half.x * std::abs(glm::dot(b.x, axis)) + b.half.y * std::abs(glm::dot(b.z, axis));
        if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

bool Footprints::Collides(Vec2 center, float heading, float margin) const {
    const Vec2 cx = AxisX(heading), cz = AxisZ(heading);
    const Vec2 half = _half + margin;
    for (const Vec2& p : Corners(center, cx, cz, half))
        if (p.x < _min.x || p.y < _min.y || p.x > _max.x || p.y > _max.y) return true;
    // Growing both half sizes by the margin lengthens the half diagonal by at most margin times
    // the root of 2, rounded up here so the circle test drops no real hit. Half sizes 0.9 and 2.2
    // with margin 0.3 need 2.773; this gives 2.801.
    const float radius = _radius + margin * 1.4143f;
    for (const Box& b : _boxes) {
        const Vec2 d = b.center - center;
        const float reach = radius + b.radius;
        if (glm::dot(d, d) <= reach * reach && Overlaps(b, center, cx, cz, half)) return true;
    }
    return false;
}

// Measures to the boxes only; unlike Collides and PointClearance, it ignores the bounds.
float Footprints::Clearance(Vec2 center, float heading, float cap) const {
    const Vec2 cx = AxisX(heading), cz = AxisZ(heading);
    float least = cap;
    for (const Box& b : _boxes) {
        if (glm::length(b.center - center) - b.radius - _radius > least) continue;
        // Needed before the corner distances: two boxes crossing like a plus sign have no corner
        // inside each other, so those distances would stay above 0.
        if (Overlaps(b, center, cx, cz, _half)) return 0;
        // Between two rectangles apart, the nearest points include a corner of one of them.
        for (const Vec2& p : Corners(center, cx, cz, _half)) least = std::min(least, PointToBox(p, b.center, b.x, b.z, b.half));
        for (const Vec2& p : Corners(b.center, b.x, b.z, b.half)) least = std::min(least, PointToBox(p, center, cx, cz, _half));
    }
    return least;
}

float Footprints::PointClearance(Vec2 p, float cap) const {
    float least = std::min({cap, p.x - _min.x, p.y - _min.y, _max.x - p.x, _max.y - p.y});
    for (const Box& b : _boxes) {
        if (glm::length(b.center - p) - b.radius > least) continue;
        least = std::min(least, PointToBox(p, b.center, b.x, b.z, b.half));
    }
    // A point outside the bounds has a negative edge distance, which becomes 0.
    return std::max(least, 0.f);
}

}  // namespace Planner
