#pragma once
// The footprint test of the planner: the car's rectangle, widened by a margin, against the
// level's boxes and the edges of the ground it may use. It is the parking rules' test of two
// rectangles by their separating axes, on precomputed axes and with a cheap test of bounding
// circles first, since the search asks it a few hundred thousand times.
#include <vector>

#include "planner/Plan.h"

namespace Planner {

class Footprints {
public:
    explicit Footprints(const Problem& problem);

    // Whether the car's footprint centred at `center` facing `heading` (radians, 0 faces +z,
    // pi/2 faces +x), widened by `margin` on each side, meets a box or leaves the ground.
    bool Collides(Engine::Vec2 center, float heading, float margin) const;
    // The least distance from the footprint to a box (0 when they overlap); the edges of the
    // ground do not count. At most `cap`.
    float Clearance(Engine::Vec2 center, float heading, float cap = 10) const;
    // The distance from a point to the nearest box or edge of the ground (0 inside), at most
    // `cap`.
    float PointClearance(Engine::Vec2 p, float cap = 10) const;

private:
    struct Box {
        Engine::Vec2 center, x, z;  // axes of its own width and length
        Engine::Vec2 half;
        float radius;
    };
    static bool Overlaps(const Box& b, Engine::Vec2 center, Engine::Vec2 cx, Engine::Vec2 cz, Engine::Vec2 half);
    std::vector<Box> _boxes;
    Engine::Vec2 _half;  // the car's half width and length
    float _radius;
    Engine::Vec2 _min, _max;
};

// Radians of a heading in degrees, and back.
float Radians(float degrees);
float Degrees(float radians);

}  // namespace Planner
