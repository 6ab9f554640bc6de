// The parking aids: the sensors' bars and beeps against the distance to an obstacle, the
// reversing guide lines against the path the car then drives, and the result view's figures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "controls/GuideLines.h"
#include "controls/ParkingSensors.h"
#include "controls/ResultView.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/kit/SettingsScreen.h"
#include "platform/kit/VehicleController.h"
#include "testing/Harness.h"

using namespace Engine;
using Kit::CarSettings;
using Ravelo::Controls::GuideLines;
using Ravelo::Controls::ParkingSensors;
using Ravelo::Controls::ResultView;

namespace {

// A default car on a wide floor, a wall `wallAhead` metres in front of its front bumper (none
// when 0) and the aid of type A on an object of its own.
template <class A>
struct AidScene {
    explicit AidScene(float wallAhead = 0) {
        h.Build([&](Scene& s) {
            auto& floor = s.CreateObject("floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(400, 1, 400));
            if (wallAhead > 0) {
                auto& wall = s.CreateObject("wall");
                wall.GetTransform().SetPosition({0, 1, CarSettings{}.size.z / 2 + wallAhead + 0.25f});
                wall.Add<BoxCollider>(Vec3(6, 2, 0.5f));
            }
            car = &s.CreateObject("car");
            car->GetTransform().SetPosition({0, 1, 0});
            car->Add<Body>();
            car->Add<BoxCollider>(CarSettings{}.size);
            controller = &car->Add<Kit::VehicleController>(CarSettings{});
            aid = &s.CreateObject("aid").Add<A>();
        });
        h.AdvanceGame(1);
    }
    void Hold(float throttle, float steer, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            controller->SetInputs(throttle, steer, false);
            h.Frames(1);
        }
    }
    Harness h;
    SceneObject* car = nullptr;
    Kit::VehicleController* controller = nullptr;
    A* aid = nullptr;
};

}  // namespace

// More bars and quicker beeps as an obstacle closes in: nothing beyond 1.5 m, a steady tone
// under 0.3 m.
TEST(ParkingSensors, BarsAndBeepRateFollowTheDistance) {
    struct Case {
        float distance;
        int bars;
        float interval;  // seconds, 0 steady, negative silent
    };
    const Case cases[] = {{2.0f, 0, -1}, {1.5f, 0, -1},   {1.49f, 1, 0.796f}, {1.0f, 2, 0.517f},
                          {0.6f, 3, 0.29f}, {0.31f, 3, 0.126f}, {0.29f, 4, 0},    {0, 4, 0}, {NAN, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParkingSensors::LitBars(c.distance), c.bars) << c.distance;
        EXPECT_NEAR(ParkingSensors::BeepInterval(c.distance), c.interval, 0.005f) << c.distance;
    }
    // Nearer is never slower.
    for (float d = 0.3f; d + 0.05f < ParkingSensors::Reach; d += 0.05f)
        EXPECT_LE(ParkingSensors::BeepInterval(d), ParkingSensors::BeepInterval(d + 0.05f)) << d;
}

// A wall ahead of the bumper: the front reads its distance, the rear reads clear, and the car
// beeps at the rate of that distance; off in the settings, nothing shows or sounds.
TEST(ParkingSensors, MeasureTheWallAheadAndBeepAtItsRate) {
    for (float wall : {1.2f, 0.7f, 0.2f}) {
        AidScene<ParkingSensors> s(wall);
        const int before = AudioSource::PlayedCount("sensor beep");
        s.h.AdvanceGame(3);
        EXPECT_NEAR(s.aid->Front(), wall, 0.05f) << wall;
        EXPECT_EQ(s.aid->Rear(), ParkingSensors::Reach);
        const int beeps = AudioSource::PlayedCount("sensor beep") - before;
        if (wall < ParkingSensors::Continuous) {
            EXPECT_TRUE(s.aid->Steady());
            EXPECT_EQ(beeps, 0);
        } else {
            EXPECT_FALSE(s.aid->Steady());
            EXPECT_NEAR(beeps, 3 / ParkingSensors::BeepInterval(wall), 1.5f) << wall;
        }
    }
    AidScene<ParkingSensors> off(0.7f);
    off.h.prefs().WriteInt(Kit::SettingsScreen::AidKeys[0], Kit::SettingsScreen::Off);
    const int before = AudioSource::PlayedCount("sensor beep");
    off.h.AdvanceGame(2);
    EXPECT_EQ(AudioSource::PlayedCount("sensor beep"), before);
}

// The guide line's end is where the rear corner goes: reversing with the wheels held where the
// lines were drawn, the corner ends within a hand's breadth of the line's end (the tyres
// scrub a little at full lock).
TEST(GuideLines, EndWhereTheReversingCarsCornerGoes) {
    for (float steer : {0.f, 0.6f, -1.f}) {
        AidScene<GuideLines> s;
        s.Hold(-1, steer, 0.5);
        s.Hold(0, steer, 0.5);  // creeping back, the wheels settled
        ASSERT_EQ(s.controller->Gear(), -1);
        EXPECT_TRUE(s.aid->Showing());
        for (auto* piece : s.aid->GetTransform().Children())  // on the floor, whose top is at 0
            EXPECT_NEAR(piece->Position().y, 0.03f, 0.03f);
        const GuideLines::Geometry g = GuideLines::GeometryOf(*s.controller);
        const float angle = s.controller->WheelAngle();
        const auto& t = s.car->GetTransform();
        const float travel = 3;
        Vec3 predicted[2];
        for (int i = 0; i < 2; ++i) {
            const Vec3 end = GuideLines::CornerAfter(g, angle, i == 0 ? -1.f : 1.f, travel);
            predicted[i] = t.TransformPoint({end.x, 0, end.z});
        }
        // Drive back until the rear axle has gone the same way.
        float gone = 0;
        Vec3 axle = t.TransformPoint({0, 0, g.rearAxle});
        for (int frame = 0; gone < travel; ++frame) {
            ASSERT_LT(frame, 600);
            s.Hold(0, steer, 1.0 / 60);
            const Vec3 now = t.TransformPoint({0, 0, g.rearAxle});
            gone += std::hypot(now.x - axle.x, now.z - axle.z);
            axle = now;
        }
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.f : 1.f;
            const Vec3 corner = t.TransformPoint({side * g.halfWidth, 0, g.rearAxle - g.overhang});
            EXPECT_LT(std::hypot(corner.x - predicted[i].x, corner.z - predicted[i].z), 0.25f) << steer << " " << side;
        }
        // Forward again, the lines go.
        s.Hold(1, 0, 1);
        EXPECT_FALSE(s.aid->Showing());
    }
}

// What the result view says of a car in the bay and of one over its lines.
TEST(ResultView, SaysHowWellTheCarParkedOrWhichPartIsOver) {
    const Vec2 car{1.8f, 4.2f}, bay{2.8f, 5.4f};
    const Quat straight = FromEuler({0, 90, 0});
    struct Case {
        Vec3 carAt;
        float carHeading;
        const char* says;
    };
    const Case cases[] = {
        {{10, 0, 5}, 90, "centred within 0 cm, 0\u00b0 off"},
        {{10.12f, 0, 5}, 93, "centred within 12 cm, 3\u00b0 off"},
        {{10, 0, 5}, 270, "centred within 0 cm, 0\u00b0 off"},            // nose out is as good
        {{10 - 0.9f, 0, 5}, 90, "rear 0.3 m over the line"},              // 2.1 + 0.9 = 3.0 > 2.7
        {{10 + 0.9f, 0, 5}, 90, "front 0.3 m over the line"},
        {{10, 0, 5 + 1.0f}, 90, "left side 0.5 m over the line"},         // 0.9 + 1.0 = 1.9 > 1.4
        {{10 + 0.9f, 0, 5}, 270, "rear 0.3 m over the line"},
        {{10 + 6.2f, 0, 5}, 90, "outside the bay, 6.2 m from it"},
    };
    for (const Case& c : cases) {
        const auto p = ResultView::Measure(c.carAt, FromEuler({0, c.carHeading, 0}), car, {10, 0, 5}, straight, bay);
        EXPECT_EQ(ResultView::Describe(p), c.says) << c.carAt.x << ", " << c.carAt.z << " facing " << c.carHeading;
    }
}
