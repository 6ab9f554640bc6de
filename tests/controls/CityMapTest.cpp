// The small map's arithmetic: ground (x, z) to the canvas, +z up, and the car's dot held on the
// map's square when the car is off it.
#include <gtest/gtest.h>

#include <utility>

#include "controls/CityMap.h"

using Engine::Rect;
using Engine::Vec2;
using Ravelo::Controls::CityMap;

namespace {

// The map's arithmetic needs no scene.
void Set(CityMap& map, Vec2 worldMin, Vec2 worldMax, Rect area) {
    map.worldMin = worldMin;
    map.worldMax = worldMax;
    map.area = area;
}

}  // namespace

TEST(CityMap, PutsTheGroundOnItsSquareAndHoldsTheCarOnIt) {
    struct Case {
        Vec2 worldMin, worldMax;
        Rect area;
        Vec2 ground;
        Vec2 point;  // ToCanvas
        Vec2 dot;    // DotAt: the same, clamped to the area
    };
    const Rect corner{1040, 20, 220, 220};
    const Case cases[] = {
        {{-300, -300}, {300, 300}, corner, {-300, -300}, {1040, 20}, {1040, 20}},   // south-west corner
        {{-300, -300}, {300, 300}, corner, {300, 300}, {1260, 240}, {1260, 240}},   // north-east corner
        {{-300, -300}, {300, 300}, corner, {0, 0}, {1150, 130}, {1150, 130}},       // the centre
        {{-300, -300}, {300, 300}, corner, {150, -75}, {1205, 102.5f}, {1205, 102.5f}},
        {{-300, -300}, {300, 300}, corner, {-300, 300}, {1040, 240}, {1040, 240}},  // north is up
        // Off the world: the point runs on, the car's dot stays on the map's edge.
        {{-300, -300}, {300, 300}, corner, {420, 0}, {1304, 130}, {1260, 130}},
        {{-300, -300}, {300, 300}, corner, {-900, 900}, {820, 460}, {1040, 240}},
        {{-300, -300}, {300, 300}, corner, {0, -330}, {1150, 9}, {1150, 20}},
        // A world that is not square: each axis has its own scale.
        {{-100, 0}, {300, 200}, {0, 0, 200, 100}, {100, 50}, {100, 25}, {100, 25}},
        {{-100, 0}, {300, 200}, {0, 0, 200, 100}, {300, 0}, {200, 0}, {200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground.x << ", " << c.ground.y);
        CityMap map;
        Set(map, c.worldMin, c.worldMax, c.area);
        const Vec2 point = map.ToCanvas(c.ground), dot = map.DotAt(c.ground);
        EXPECT_NEAR(point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(dot.x, c.dot.x, 1e-3f);
        EXPECT_NEAR(dot.y, c.dot.y, 1e-3f);
    }
}

// A street is a rectangle of the ground; given its corners either way round it is the same rect.
TEST(CityMap, DrawsARectangleOfTheGroundWhicheverCornersItIsGiven) {
    CityMap map;
    Set(map, {-300, -300}, {300, 300}, {1040, 20, 220, 220});
    for (auto [a, b] : {std::pair<Vec2, Vec2>{{-7, -300}, {7, 300}}, {{7, 300}, {-7, -300}}, {{-7, 300}, {7, -300}}}) {
        const Rect r = map.ToCanvas(a, b);
        EXPECT_NEAR(r.x, 1150 - 7 * 220 / 600.f, 1e-3f);
        EXPECT_NEAR(r.y, 20, 1e-3f);
        EXPECT_NEAR(r.w, 14 * 220 / 600.f, 1e-3f);
        EXPECT_NEAR(r.h, 220, 1e-3f);
    }
}
