// The chase camera's easing rules and its following of the car, and the camera-switch button.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/CameraSwitch.h"
#include "controls/SmoothFollow.h"
#include "platform/engine/Camera.h"
#include "testing/Harness.h"
#include "support/PlayFixture.h"

using namespace Engine;
using namespace Ravelo::Controls;

// At rest the heading stays; at walking pace it follows firmly (a car being parked is seen from
// behind), easing to 3 a second at cruising speed.
TEST(SmoothFollow, HeadingDampingIsFirmAtParkingSpeed) {
    struct Case {
        float metresPerSecond, damping;
    };
    const std::vector<Case> cases{{0, 0}, {1, 2.5f}, {2, 5}, {-2, 5}, {23.f / 3.f, 4}, {40.f / 3.f, 3}, {30, 3}};
    for (const auto& c : cases)
        EXPECT_NEAR(SmoothFollow::HeadingDamping(c.metresPerSecond), c.damping, 1e-5) << c.metresPerSecond;
}

TEST(SmoothFollow, FieldOfViewEasesToItsSpeedGoalWithinRange) {
    struct Case {
        float fov, mph, dt, want;
    };
    // The goal is 60 plus a fifth of the speed in mph, so 70 mph asks for 74. In the fourth case
    // 30 times 0.01 covers 0.3 of the 14 degrees to go, which gives 64.2.
    const std::vector<Case> cases{
        {66, 0, 1, 60},       // a long frame reaches the goal at once
        {60, 70, 1, 74},
        {60, 100, 1, 74},     // goal 80, kept at the largest
        {60, 70, 0.01f, 64.2f},  // 30 per second for a hundredth: 30% of the way
        {50, 0, 0, 60},       // below the range even without easing
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SmoothFollow::NextFieldOfView(c.fov, c.mph, c.dt, 30, 60, 74), c.want, 1e-4)
            << c.fov << " at " << c.mph << " mph";
}

TEST(SmoothFollow, HeadingTurnsTheShortWayAndNeverBeyond) {
    struct Case {
        float current, wanted, dampingTimesDt, want;
    };
    // The result is not brought back into 0 to 360: halfway from 350 to 10 is 360, and going from
    // 0 to 350 ends at -10. Callers must treat such angles as equal to their wrapped form.
    const std::vector<Case> cases{
        {0, 350, 1, -10},   // 350 degrees apart: ten degrees back
        {10, 0, 0.5f, 5},
        {350, 10, 0.5f, 360},
        {0, 90, 5, 90},     // damping times the frame over 1: straight there
        {0, 180, 1, 180},
        {30, 30, 1, 30},
    };
    // The product is passed as the damping with a frame of one second, so each case needs only one
    // number.
    for (const auto& c : cases)
        EXPECT_NEAR(SmoothFollow::EaseHeading(c.current, c.wanted, c.dampingTimesDt, 1), c.want, 1e-4)
            << c.current << " to " << c.wanted;
}

namespace {

// A car without gravity, so it stands until the test moves it, and the chase camera.
struct Chase {
    Harness h;
    Ref<SceneObject> car;
    Ref<SmoothFollow> follow;
    Ref<Camera> camera;

    explicit Chase(float heading = 0) {
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {0, 0, 0}, FromEuler({0, heading, 0}));
            auto& cam = s.CreateObject("Main Camera");
            camera = cam.Add<Camera>();
            follow = cam.Add<SmoothFollow>();
        });
        // Lets the camera take its first place behind the car before a test changes anything.
        h.Frames(1);
    }
    Transform& Cam() { return camera->GetTransform(); }
    float Heading() { return Cam().EulerAngles().y; }
    // Leaves the height out, as the camera keeps its 10 m on the ground plane and stands 5 m above
    // the car separately.
    float HorizontalDistance() {
        Vec3 d = Cam().Position() - car->GetTransform().Position();
        return std::hypot(d.x, d.z);
    }
    void Place(Vec3 position, float heading) {
        car->Get<Body>()->MoveTo(position, FromEuler({0, heading, 0}));
    }
};

}  // namespace

TEST(SmoothFollow, PlacesItselfBehindAndAboveTheCarAtTheEndOfItsFirstFrame) {
    // A heading of 90 faces along +x, so 10 m behind the car is x = -10.
    Chase c(90);
    ASSERT_TRUE(c.follow->InitialRotationSet());
    Vec3 p = c.Cam().Position();
    EXPECT_NEAR(p.x, -10, 1e-3);
    EXPECT_NEAR(p.y, 5, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
    EXPECT_NEAR(c.Heading(), 90, 1e-2) << "looking at the car";
}

TEST(SmoothFollow, ACarTurningOnTheSpotLeavesTheHeadingButNotTheDistance) {
    Chase c;
    // The car is put elsewhere and turned but has no speed, so the heading damping is 0 and the
    // camera does not swing round. The distance is not eased, so it is back at 10 m.
    c.Place({4, 0, 0}, 120);
    c.h.Frames(30);
    EXPECT_NEAR(c.follow->RotationDamping(), 0, 1e-4);
    EXPECT_NEAR(std::fmod(c.Heading() + 360.f, 360.f), 0, 0.5f);
    EXPECT_NEAR(c.HorizontalDistance(), 10, 1e-3);
}

TEST(SmoothFollow, AMovingCarSwingsTheCameraRoundAndWidensTheView) {
    struct Case {
        float metresPerSecond, fov;
    };
    // 16 m/s is 35.8 mph, a goal of 67.2 degrees; 40 m/s asks for 77.9, kept at 74.
    const std::vector<Case> cases{{16, 60 + 16 * 2.2369363f / 5}, {40, 74}};
    for (const auto& k : cases) {
        Chase c;
        c.Place({0, 0, 0}, 90);
        Body& body = *c.car->Get<Body>();
        // Two seconds at a damping of 3 leave about 0.2 of the 90 degrees, inside the tolerance of
        // 1.
        for (int i = 0; i < 120; ++i) {
            // Set anew before each frame, so that the physics step cannot gradually slow the car
            // down.
            body.SetVelocity({k.metresPerSecond, 0, 0});
            c.h.Frames(1);
        }
        // Compared with the body's actual velocity, which the last step may have changed a little
        // from the one set.
        EXPECT_NEAR(c.follow->SpeedMph(), glm::length(body.Velocity()) * 2.2369363f, 1e-3);
        EXPECT_NEAR(c.follow->RotationDamping(), 3, 1e-3);
        EXPECT_NEAR(c.Heading(), 90, 1);
        EXPECT_NEAR(c.HorizontalDistance(), 10, 1e-2);
        EXPECT_NEAR(c.camera->fieldOfView, k.fov, 0.3f) << k.metresPerSecond;
    }
}

TEST(SmoothFollow, ALongFrameLandsOnTheWantedHeightExactly) {
    Chase c;
    c.Place({0, 3, 0}, 0);
    // A single frame of one second. The wanted height is the car's 3 plus 5, and easing over so
    // long a frame must stop at 8 and not shoot past it.
    c.h.Frame(1, 1);
    EXPECT_NEAR(c.Cam().Position().y, 8, 1e-4);
}

TEST(SmoothFollow, StandsStillOnceTheCarIsGone) {
    Chase c;
    c.h.scene().Destroy(*c.car);
    // This frame lets the removal take effect before the position is noted; from then on it must
    // not change at all.
    c.h.Frames(1);
    Vec3 before = c.Cam().Position();
    c.h.Frames(10);
    EXPECT_EQ(c.Cam().Position(), before);
}

TEST(CameraSwitch, StepsThroughItsSlotsWithTheMainCameraFirst) {
    Harness h;
    Ref<CameraSwitch> button;
    std::vector<Ref<SceneObject>> cams;
    h.Build([&](Scene& s) {
        auto& main = s.CreateObject("Main Camera");
        auto& a = s.CreateObject("Bumper");
        auto& b = s.CreateObject("Top");
        auto& stray = s.CreateObject("Stray");
        cams = {main, a, b};
        auto& sw = s.CreateObject("CameraSwitch").Add<CameraSwitch>();
        // The first slot holds the wrong object on purpose: after one frame the switch must have
        // put the main camera there and left the other two slots alone.
        sw.cameras = {stray, a, b};
        button = sw;
    });
    h.Frames(1);
    ASSERT_EQ(button->cameras[0].Get(), cams[0].Get());
    ASSERT_EQ(button->mainCamera.Get(), cams[0].Get());
    // Starting from slot 0, the third step wraps from 2 back to 0. After each step exactly one of
    // the three cameras is shown.
    for (int want : {1, 2, 0, 1}) {
        button->NextCamera();
        EXPECT_EQ(button->currentCamera, want);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cams[static_cast<std::size_t>(i)]->IsSelfShown(), i == want) << want;
    }
}

// A car swinging round faster than the camera eases keeps its axis in view: the camera never
// falls more than MaxHeadingLag behind the heading.
TEST(SmoothFollow, AMovingCarsAxisStaysInView) {
    Chase c;
    Body& body = *c.car->Get<Body>();
    float worst = 0;
    for (int i = 0; i < 90; ++i) {
        const float heading = 2.f * static_cast<float>(i + 1);  // 120 degrees a second
        c.Place({0, 0, 0}, heading);
        body.SetVelocity(TurnAboutUp(Forward, heading) * 2.f);
        c.h.Frames(1);
        worst = std::max(worst, std::abs(std::remainder(heading - c.Heading(), 360.f)));
    }
    EXPECT_LE(worst, SmoothFollow::MaxHeadingLag + 0.5f);
    EXPECT_GT(worst, 10) << "it still eases";
}

// A wall between the car and the camera's place: the camera stands in front of it, on the same
// line, and goes back once the wall is gone.
TEST(SmoothFollow, StandsInFrontOfAWallThatWouldHideTheCar) {
    Chase c;
    auto& wall = c.h.scene().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 2, -5});
    wall.Add<BoxCollider>(Vec3(20, 6, 0.4f));
    c.h.Frames(2);
    EXPECT_GT(c.Cam().Position().z, -5 + 0.2f) << "on the car's side of the wall";
    EXPECT_LT(c.Cam().Position().z, -1.5f);
    EXPECT_NEAR(c.Heading(), 0, 0.5f) << "still looking at the car from behind";
    c.h.scene().Destroy(wall);
    c.h.Frames(2);
    EXPECT_NEAR(c.HorizontalDistance(), 10, 1e-2);
}
