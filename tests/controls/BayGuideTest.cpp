// The arrow towards a bay off the screen: hidden while the bay is in view, at the edge on the
// bay's side otherwise, also for a bay behind the camera and a level whose bay no camera sees;
// its dark rim goes with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/BayGuide.h"
#include "platform/engine/Camera.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/ParkingLevel.h"
#include "testing/Harness.h"

using namespace Engine;
using namespace Ravelo::Controls;

namespace {

struct Case {
    const char* name;
    Vec3 bay;            // the bay's centre; the camera stands at the origin looking along +z
    bool shown;          // the arrow
    const char* sprite;  // when shown
};

class Guide : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(Guide, PointsToTheBayOffTheScreen) {
    const Case c = GetParam();
    Harness h;
    Ref<BayGuide> guide;
    Ref<SceneObject> arrow;
    std::vector<Ref<SceneObject>> rim;
    h.Build([&](Scene& s) {
        s.CreateObject("Main Camera").Add<Camera>();
        auto& level = s.CreateObject("Level");
        auto& bay = s.CreateObject("Bay", &level);
        bay.GetTransform().SetLocalPosition(c.bay);
        level.Add<Kit::ParkingLevel>().bay = bay;
        for (int i = 0; i < 4; ++i) {
            auto& copy = s.CreateObject("BayArrowRim");
            copy.Add<UiRect>(Rect{0, 0, 72, 72});
            copy.Add<UiImage>();
            rim.emplace_back(copy);
        }
        auto& a = s.CreateObject("BayArrow");
        a.Add<UiRect>(Rect{0, 0, 72, 72});
        a.Add<UiImage>();
        arrow = a;
        auto& g = s.CreateObject("BayGuide").Add<BayGuide>();
        g._arrow = a;
        g._rim = rim;
        guide = g;
    });
    h.Frames(3);
    ASSERT_TRUE(guide);
    EXPECT_EQ(arrow->IsShown(), c.shown);
    EXPECT_EQ(guide->BayOnScreen(), !c.shown);
    for (const auto& copy : rim) EXPECT_EQ(copy->IsShown(), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(arrow->Get<UiImage>()->sprite, c.sprite);
    // Wholly on the canvas, clear of the HUD's row and the garage button.
    const Rect r = arrow->Get<UiRect>()->rect;
    EXPECT_GE(r.x, guide->_margin - 0.01f);
    EXPECT_LE(r.x + r.w, CanvasWidth - guide->_margin + 0.01f);
    EXPECT_GE(r.y, guide->_clearBottom - 0.01f);
    EXPECT_LE(r.y + r.h, CanvasHeight - guide->_clearTop + 0.01f);
    // The rim: the same arrow, moved out by the rim's width evenly all round.
    Vec2 sum(0);
    for (const auto& copy : rim) {
        EXPECT_EQ(copy->Get<UiImage>()->sprite, c.sprite);
        const Rect q = copy->Get<UiRect>()->rect;
        EXPECT_EQ(q.w, r.w);
        const Vec2 off(q.x - r.x, q.y - r.y);
        EXPECT_NEAR(glm::length(off), guide->_rimWidth, 0.01f);
        sum += off;
    }
    EXPECT_NEAR(glm::length(sum), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Guide,
                         ::testing::Values(Case{"Ahead", {0, -1, 30}, false, ""},
                                           Case{"FarRight", {200, -1, 20}, true, "arrow-right"},
                                           Case{"FarLeft", {-200, -1, 20}, true, "arrow-left"},
                                           Case{"BehindRight", {30, -1, -40}, true, "arrow-right"},
                                           Case{"StraightBehind", {0, -1, -40}, true, "arrow-down"},
                                           Case{"HighAbove", {0, 400, 20}, true, "arrow-up"}),
                         [](const auto& info) { return std::string(info.param.name); });
