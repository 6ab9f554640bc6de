// The garage cameras' arithmetic: the orbit's pitch clamp, yaw wrap and zoom clamp, angles taken
// from the camera, the idle spin, and the camera arrows and the garage check.
#include <gtest/gtest.h>

#include <string>

#include "controls/CameraDrag.h"
#include "controls/CameraMove.h"
#include "controls/MenuCamera.h"
#include "controls/ObjectRotation.h"
#include "controls/OrbitMath.h"
#include "platform/engine/Camera.h"
#include "testing/Harness.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiButton.h"

using namespace Engine;
using namespace Ravelo::Controls;

namespace {

// Each test builds a small scene in a Harness, feeds input or calls a component directly, steps
// frames, and then reads the component's fields and the transforms it moved. Drag turns screen
// fractions into pointer positions on this fixed screen, so the expected angles depend on its
// size. The orbit tests compare the camera's place with OrbitOffset, while the arrow and garage
// tests look at which buttons are usable and which objects are shown. Scene values must be set
// inside Build, before the first frame runs.
constexpr Vec2 Screen{1000, 500};

// Holds button 0 from `from` to `to` (fractions of the screen) over two frames, with the wheel
// turned by `scroll` on the second.
void Drag(Harness& h, Vec2 from, Vec2 to, float scroll = 0) {
    Input::SetScreenSize(Screen);
    Input::FeedPointer(from * Screen);
    Input::FeedButton(true);
    // The press gets a frame of its own at the start point, so the move to the end point arrives
    // as a change between two frames with the button held.
    h.Frames(1);
    Input::FeedPointer(to * Screen);
    Input::FeedScroll({0, scroll});
    h.Frames(1);
    // The release also gets a frame, so no button is left held for whatever the test does next.
    Input::FeedButton(false);
    h.Frames(1);
}

}  // namespace

TEST(CameraDrag, ClampsPitchWrapsYawAndClampsTheRadius) {
    struct Case {
        const char* name;
        float x, y, radius;  // start
        Vec2 from, to;
        float scroll;
        float wantX, wantY, wantRadius;
    };
    // A ninth of the width turns the yaw by 20 degrees: 350 + 20 = 370 wraps to 10, and 10 - 20 =
    // -10 wraps to 350. Pitch is kept from -60 to 0 and the radius from 1 to 10, so a wheel turn
    // of 20 either way from 5 runs into a limit.
    const Case cases[] = {
        {"down half the height stops 60 above", 0, 0, 5, {0.5f, 0.75f}, {0.5f, 0.25f}, 0, 0, -60, 5},
        {"up from level stays level", 0, 0, 5, {0.5f, 0.25f}, {0.5f, 0.75f}, 0, 0, 0, 5},
        {"past 360 wraps once", 350, -10, 5, {0.5f, 0.5f}, {0.5f + 1.f / 9, 0.5f}, 0, 10, -10, 5},
        {"below 0 wraps once", 10, -10, 5, {0.5f, 0.5f}, {0.5f - 1.f / 9, 0.5f}, 0, 350, -10, 5},
        {"wheel in stops at 1", 0, -10, 5, {0.5f, 0.5f}, {0.5f, 0.5f}, 20, 0, -10, 1},
        {"wheel out stops at 10", 0, -10, 5, {0.5f, 0.5f}, {0.5f, 0.5f}, -20, 0, -10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Ref<CameraDrag> drag;
        Ref<Transform> car;
        h.Build([&](Scene& s) {
            auto& carObject = s.CreateObject("Car");
            // The car stands away from the origin, so an orbit that left out the car's position
            // would fail the check below.
            carObject.GetTransform().SetPosition({2, 0, 3});
            car = carObject.GetTransform();
            auto& cam = s.CreateObject("Camera");
            cam.Add<Camera>();
            auto& d = cam.Add<CameraDrag>();
            d._carTransform = car;
            d._xAngle = c.x;
            d._yAngle = c.y;
            d._radius = c.radius;
            drag = d;
        });
        Drag(h, c.from, c.to, c.scroll);
        EXPECT_NEAR(drag->_xAngle, c.wantX, 1e-3);
        EXPECT_NEAR(drag->_yAngle, c.wantY, 1e-3);
        EXPECT_NEAR(drag->_radius, c.wantRadius, 1e-4);
        // The camera sits on the orbit and looks at the car.
        Vec3 at = car->Position() + Ravelo::Controls::OrbitOffset(c.wantY, c.wantX, c.wantRadius);
        // OrbitOffset takes the pitch before the yaw, which is why wantY comes first when the
        // expected place is worked out.
        EXPECT_LT(glm::length(drag->GetTransform().Position() - at), 1e-3);
        // A dot product above 0.999 allows the view to be about 2.5 degrees off the car.
        EXPECT_GT(glm::dot(drag->GetTransform().Forward(), glm::normalize(car->Position() - at)), 0.999f);
    }
}

TEST(CameraDrag, StaysWhereTheScenePutItUntilDraggedAndSetAnglesContinuesTheView) {
    Harness h;
    Ref<CameraDrag> drag;
    h.Build([&](Scene& s) {
        auto& car = s.CreateObject("Car");
        auto& cam = s.CreateObject("Camera");
        cam.GetTransform().SetPosition({1, 2, -4});
        cam.GetTransform().SetEulerAngles({30, 200, 0});
        cam.Add<Camera>();
        drag = cam.Add<CameraDrag>();
        drag->_carTransform = car.GetTransform();
    });
    // Frames without a drag must leave the camera alone, even though it has a car to orbit and its
    // angles do not match this placement.
    h.Frames(3);
    EXPECT_EQ(drag->GetTransform().Position(), Vec3(1, 2, -4));
    // SetAngles turns the view into orbit angles: the pitch of 30 changes sign to -30, and the yaw
    // of 200 becomes 200 - 180 = 20, since the camera looks back along its offset from the car.
    drag->SetAngles();
    EXPECT_NEAR(drag->_yAngle, -30, 1e-3);
    EXPECT_NEAR(drag->_xAngle, 20, 1e-3);
}

TEST(ObjectRotation, SpinsSlowlyWhenUntouchedAndClampsPitchAndRadiusWhenDragged) {
    Harness h;
    Ref<ObjectRotation> rotation;
    Ref<Transform> cam;
    h.Build([&](Scene& s) {
        auto& camObject = s.CreateObject("Camera");
        cam = camObject.GetTransform();
        auto& stand = s.CreateObject("Stand");
        rotation = stand.Add<ObjectRotation>();
        rotation->_camera = camObject.Add<Camera>();
    });
    // Two seconds of idling turn the stand by 10 degrees, so the spin is 5 degrees a second.
    h.AdvanceGame(2);
    EXPECT_NEAR(rotation->GetTransform().EulerAngles().y, 10, 0.2);

    // One gesture reaches both limits, with half the height of pitch and 20 of wheel. The
    // pointer's x does not change, so the yaw stays 0.
    Drag(h, {0.5f, 0.75f}, {0.5f, 0.25f}, 20);
    EXPECT_NEAR(rotation->_angleY, -60, 1e-3);
    EXPECT_NEAR(rotation->_radius, 1, 1e-4);
    // The stand is at the origin, so the camera's position is the orbit offset itself.
    EXPECT_LT(glm::length(cam->Position() - Ravelo::Controls::OrbitOffset(-60, 0, 1)), 1e-3);
}

TEST(CameraMove, TheArrowsStopAtBothEnds) {
    Harness h;
    Ref<CameraMove> move;
    h.Build([&](Scene& s) {
        auto& m = s.CreateObject("CameraMove").Add<CameraMove>();
        for (int i = 0; i < 3; ++i) m.Cameras.emplace_back(s.CreateObject("Cam" + std::to_string(i)));
        m.LeftArrow = s.CreateObject("Left").Add<UiButton>();
        m.RightArrow = s.CreateObject("Right").Add<UiButton>();
        move = m;
    });
    h.Frames(1);
    // The pair reads left, then right: an arrow is usable while there is a camera further on that
    // side.
    auto arrows = [&] { return std::pair{move->LeftArrow->interactable, move->RightArrow->interactable}; };
    auto shown = [&] {
        std::string out;
        for (auto& c : move->Cameras) out += c->IsShown() ? '1' : '0';
        return out;
    };
    // The arrows must be right after the first frame, before any move: with the first camera
    // current there is nothing to the left.
    EXPECT_EQ(arrows(), std::pair(false, true));
    move->MoveRight();
    EXPECT_EQ(arrows(), std::pair(true, true));
    move->MoveRight();
    EXPECT_EQ(arrows(), std::pair(true, false));
    // One digit per camera in list order, so this also proves that the cameras left behind were
    // hidden.
    EXPECT_EQ(shown(), "001");
    move->MoveLeft();
    EXPECT_EQ(arrows(), std::pair(true, true));
    EXPECT_EQ(shown(), "010");
    move->MoveLeft();
    EXPECT_EQ(arrows(), std::pair(false, true));
    EXPECT_EQ(shown(), "100");
}

TEST(MenuCamera, HidesOnlyInAGarageSceneByCaseSensitiveSubstring) {
    // The flag tells whether the camera stays shown. "MyGarageNight" hides it because the word may
    // stand anywhere in the name, while "garage" does not match.
    const std::pair<const char*, bool> cases[] = {
        {"Garage", false}, {"MyGarageNight", false}, {"City", true}, {"garage", true}};
    for (auto [scene, stays] : cases) {
        SCOPED_TRACE(scene);
        Harness h;
        Ref<SceneObject> cam;
        h.Build([&](Scene& s) {
            cam = s.CreateObject("MenuCamera");
            cam->Add<MenuCamera>();
        }, scene);
        h.Frames(1);
        EXPECT_EQ(cam->IsShown(), stays);
    }
}
