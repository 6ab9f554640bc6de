// The top view's framing (the HUD's free area, the height that fits), the bumper camera's eye
// and the rear-view mirror's showing while the car reverses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/BayGuide.h"
#include "controls/DriverView.h"
#include "controls/RearMirror.h"
#include "controls/TopView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "support/PlayFixture.h"
#include "testing/Harness.h"

using namespace Engine;
using namespace Ravelo::Controls;

TEST(TopView, TheFreeAreaIsTheLargestRectangleTheHudLeaves) {
    struct Case {
        const char* what;
        std::vector<Rect> hud;
        Rect want;
    };
    const Rect topRow{20, 650, 1240, 50}, bottomRow{540, 20, 200, 110};
    const std::vector<Case> cases{
        {"no HUD", {}, {0, 0, 1280, 720}},
        {"a row at the top and one at the bottom", {topRow, bottomRow}, {0, 130, 1280, 520}},
        // Beside the bottom row the screen is free down to its edge, but the band above it is larger.
        {"a map at the right, under the top row", {topRow, bottomRow, {1070, 410, 190, 190}}, {0, 130, 1070, 520}},
        {"a window over most of the screen counts for nothing", {topRow, {0, 0, 1280, 720}}, {0, 0, 1280, 650}},
        {"a rectangle of no size counts for nothing", {{600, 300, 0, 40}}, {0, 0, 1280, 720}},
    };
    for (const auto& c : cases) {
        const Rect got = TopView::FreeArea(c.hud);
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
        EXPECT_EQ(got.w, c.want.w) << c.what;
        EXPECT_EQ(got.h, c.want.h) << c.what;
    }
}

// Points spread along the heading and across it, seen through a camera placed by the framing,
// fall inside the area; the framing is as low as it can be (a little lower and one falls out).
TEST(TopView, FramingPutsEveryPointInsideTheAreaFromTheLowestHeightThatFits) {
    Harness h;
    Camera* camera = nullptr;
    h.Build([&](Scene& s) { camera = &s.CreateObject("Top").Add<Camera>(); });
    const float aspect = CanvasWidth / CanvasHeight;
    const Rect area{40, 150, 1200, 470};
    struct Case {
        float heading;
        std::vector<Vec3> points;
    };
    const std::vector<Case> cases{
        {0, {{0, 1.5f, 0}, {0, 0, 30}, {4, 0, 30}}},      // the bay 30 m ahead
        {90, {{0, 1.5f, 0}, {0, 0, 50}, {-8, 0, 48}}},    // across the screen, the car facing +x
        {200, {{10, 0, 10}, {12, 1.5f, 10}, {-25, 0, -5}}},
        {0, {{3, 0, 3}}},                                  // near: the lowest height allowed
        {0, {{0, 1.5f, 0}, {0, 0, 6}}},
    };
    auto inside = [&](const std::vector<Vec3>& points, float slack) {
        for (const Vec3& p : points) {
            Vec2 ndc;
            if (!BayGuide::Project(*camera, aspect, p, ndc)) return false;
            const Vec2 at = (ndc + Vec2(1)) / 2.f * Vec2(CanvasWidth, CanvasHeight);
            if (at.x < area.x - slack || at.x > area.x + area.w + slack || at.y < area.y - slack ||
                at.y > area.y + area.h + slack)
                return false;
        }
        return true;
    };
    for (const auto& c : cases) {
        const Vec3 eye = TopView::Framing(c.points, 1, c.heading, camera->fieldOfView, aspect, area, 18, 160);
        auto& t = camera->GetTransform();
        t.SetRotation(FromEuler({90, c.heading, 0}));
        EXPECT_NEAR(t.Forward().y, -1, 1e-5);
        t.SetPosition(eye);
        EXPECT_TRUE(inside(c.points, 0.5f)) << "heading " << c.heading;
        if (c.points.size() <= 2) {
            EXPECT_NEAR(eye.y, 18, 1e-3);
            continue;
        }
        t.SetPosition(eye - Vec3(0, 1, 0));
        EXPECT_FALSE(inside(c.points, 0.5f)) << "a metre lower, heading " << c.heading;
    }
    // Too far apart for the highest allowed: the first point (the car) stays in the area.
    const std::vector<Vec3> far{{0, 1.5f, 0}, {0, 0, 400}};
    const Vec3 eye = TopView::Framing(far, 1, 0, camera->fieldOfView, aspect, area, 18, 80);
    EXPECT_NEAR(eye.y, 80, 1e-3);
    camera->GetTransform().SetRotation(FromEuler({90, 0, 0}));
    camera->GetTransform().SetPosition(eye);
    EXPECT_TRUE(inside({far[0]}, 0.5f));
    EXPECT_FALSE(inside({far[1]}, 0.5f));
}

TEST(DriverView, TheEyeSitsAtAShareOfTheBodysHeightOverItsUnderside) {
    // A body 1.4 m tall whose underside is 0.22 m over the road: the eye 1.2 m over the road.
    const Vec3 eye = DriverView::EyePoint({0, 0.92f, 0.1f}, {1.8f, 1.4f, 4}, 0.7f, 0.2f);
    EXPECT_NEAR(eye.y, 1.2f, 1e-5);
    EXPECT_NEAR(eye.z, 0.9f, 1e-5);
    EXPECT_EQ(eye.x, 0);
}

namespace {

// A car on a floor and the mirror, its view and its frame.
struct MirrorScene {
    MirrorScene() {
        PlayTest::AddCars(1);
        h.Build([&](Scene& s) {
            PlayTest::Floor(s);
            auto& car = s.CreateObject("Car");
            car.GetTransform().SetPosition({0, 0.5f, 0});
            car.Add<Body>().mass = 1200;
            car.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.2f));
            controller = &car.Add<Kit::VehicleController>();
            auto& m = s.CreateObject("Mirror");
            mirror = &m.Add<RearMirror>();
            mirror->view = s.CreateObject("View", &m);
            mirror->view->Add<Camera>();
            mirror->frame = s.CreateObject("Frame", &m);
        });
        h.AdvanceGame(1);
    }
    bool Shows() const { return mirror->Shown() && mirror->view->IsShown() && mirror->frame->IsShown(); }
    Harness h;
    Kit::VehicleController* controller = nullptr;
    RearMirror* mirror = nullptr;
};

}  // namespace

// In reverse (R) the mirror shows and looks backwards from over the roof; driving forward, at a
// stand and while the car is held by a pause it is gone.
TEST(RearMirror, ShowsWhileTheCarIsInReverseOnly) {
    MirrorScene m;
    EXPECT_FALSE(m.Shows());
    m.controller->SetInputs(1, 0, false);
    m.h.AdvanceGame(0.5);
    EXPECT_FALSE(m.Shows()) << "driving forward";
    m.controller->SetInputs(-1, 0, false);
    ASSERT_TRUE(m.h.FramesUntil([&] { return m.controller->ForwardSpeed() < -0.5f; }, 600));
    m.h.Frames(1);
    EXPECT_TRUE(m.Shows()) << "reversing";
    const auto& car = m.controller->GetTransform();
    const auto& view = m.mirror->view->GetTransform();
    EXPECT_LT(glm::dot(view.Forward(), car.Forward()), -0.9f) << "it looks backwards";
    EXPECT_GT(view.Position().y, car.TransformPoint({0, 0.7f, 0}).y) << "from over the roof";

    m.controller->held = true;
    m.h.Frames(30);
    EXPECT_TRUE(m.Shows()) << "a pause holds the car as it was";
    m.controller->held = false;
    m.controller->SetInputs(1, 0, false);
    ASSERT_TRUE(m.h.FramesUntil([&] { return m.controller->ForwardSpeed() > -0.05f; }, 600));
    m.controller->SetInputs(0, 0, false);
    m.h.Frames(2);
    EXPECT_FALSE(m.Shows()) << "at a stand, no throttle";
}
