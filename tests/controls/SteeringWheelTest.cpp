// The steering wheel and the held touch controls of the wheel layout: the wheel's turn to the
// steer, its spring back, and which fingers a control answers.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/InputSystem.h"
#include "controls/SteeringWheel.h"
#include "controls/TouchHold.h"
#include "testing/Harness.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiRect.h"

using namespace Engine;
using Ravelo::Controls::InputSystem;
using Ravelo::Controls::SteeringWheel;
using Ravelo::Controls::TouchHold;

namespace {

TEST(SteeringWheel, TheTurnGivesTheSteerUpToFullAtTheSetAngle) {
    struct Case {
        float degrees, steer;
    };
    for (auto c : {Case{0, 0}, Case{45, 0.5f}, Case{90, 1}, Case{135, 1}, Case{-45, -0.5f}, Case{-200, -1}})
        EXPECT_FLOAT_EQ(SteeringWheel::SteerOf(c.degrees, 90), c.steer) << c.degrees;
    EXPECT_FLOAT_EQ(SteeringWheel::SteerOf(30, 0), 0) << "a wheel without a turn steers nothing";
}

TEST(SteeringWheel, LetGoItSpringsBackToTheCentreOverFrames) {
    float degrees = 90;
    int frames = 0;
    while (degrees != 0 && frames < 100) {
        degrees = SteeringWheel::SpringBack(degrees, 540, 1 / 60.f);
        ++frames;
        if (frames == 5) {
            EXPECT_NEAR(degrees, 45, 1e-3);
        }
    }
    EXPECT_EQ(frames, 10) << "540 degrees a second bring a full turn back in a sixth of a second";
    EXPECT_FLOAT_EQ(SteeringWheel::SpringBack(-10, 540, 1 / 60.f), -1);
    EXPECT_FLOAT_EQ(SteeringWheel::SpringBack(-5, 540, 1 / 60.f), 0) << "it stops at the centre";
}

// A wheel of radius 100 round the canvas point (200, 200), on a canvas the size of the screen,
// handing its steer to a bridge without a car.
class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetScreenSize({CanvasWidth, CanvasHeight});
        h.Build([&](Scene& s) {
            bridge = &s.CreateObject("Bridge").Add<InputSystem>();
            bridge->controllType = Kit::InputType::Mobile;
            auto& o = s.CreateObject("Wheel");
            o.Add<UiRect>(Rect{100, 100, 200, 200});
            wheel = &o.Add<SteeringWheel>();
            wheel->bridge = *bridge;
        });
        h.Frames(1);
    }
    // The finger at an angle (degrees clockwise from the top) and a distance from the centre.
    void Finger(int id, TouchPhase phase, float degrees, float distance = 80) {
        const float a = degrees * 3.14159265f / 180;
        Input::FeedTouch(id, phase, {200 + distance * std::sin(a), 200 + distance * std::cos(a)});
        h.Frames(1);
    }

    Harness h;
    InputSystem* bridge = nullptr;
    SteeringWheel* wheel = nullptr;
};

TEST_F(Wheel, AFingerTurnsItAroundItsCentreAndItStopsAtFullSteer) {
    Finger(1, TouchPhase::Down, 0);
    EXPECT_TRUE(wheel->Held());
    struct Step {
        float at, steer;
    };
    // Through the bottom the turn keeps going the short way round; past full it holds.
    for (auto s : {Step{45, 0.5f}, Step{90, 1}, Step{150, 1}, Step{105, 0.5f}, Step{0, -2 / 3.f}, Step{-100, -1}}) {
        Finger(1, TouchPhase::Move, s.at);
        EXPECT_NEAR(bridge->steerInput, s.steer, 1e-4) << "finger at " << s.at;
    }
    Finger(1, TouchPhase::Move, -60, 5);  // through the dead centre: no jump
    EXPECT_NEAR(bridge->steerInput, -1, 1e-4);
    Finger(1, TouchPhase::Up, -60);
    h.Frames(20);
    EXPECT_FALSE(wheel->Held());
    EXPECT_EQ(wheel->Degrees(), 0);
    EXPECT_EQ(bridge->steerInput, 0) << "the bridge hears of the centre when the wheel is back";
}

TEST_F(Wheel, AFingerThatStartsElsewhereOrASecondFingerDoNotTurnIt) {
    Input::FeedTouch(1, TouchPhase::Down, {600, 600});
    h.Frames(1);
    Input::FeedTouch(1, TouchPhase::Move, {280, 200});
    h.Frames(1);
    Input::FeedTouch(1, TouchPhase::Move, {200, 280});
    h.Frames(1);
    EXPECT_FALSE(wheel->Held());
    EXPECT_EQ(bridge->steerInput, 0);

    Finger(2, TouchPhase::Down, 0);
    Finger(3, TouchPhase::Down, 180);
    Finger(3, TouchPhase::Move, 90);
    EXPECT_EQ(bridge->steerInput, 0) << "the wheel answers the finger that took it";
    Finger(2, TouchPhase::Move, 45);
    EXPECT_NEAR(bridge->steerInput, 0.5f, 1e-4);
}

TEST(TouchHold, HeldWhileAFingerThatWentDownOnItStaysDownWhereverItSlides) {
    Harness h;
    Input::SetScreenSize({CanvasWidth, CanvasHeight});
    TouchHold* hold = nullptr;
    int presses = 0, releases = 0;
    h.Build([&](Scene& s) {
        auto& o = s.CreateObject("Gas");
        o.Add<UiRect>(Rect{1000, 0, 200, 200});
        hold = &o.Add<TouchHold>();
        hold->onPress.AddListener([&] { ++presses; });
        hold->onRelease.AddListener([&] { ++releases; });
    });
    Input::FeedTouch(1, TouchPhase::Down, {500, 100});  // starts beside it, then slides on
    h.Frames(1);
    Input::FeedTouch(1, TouchPhase::Move, {1100, 100});
    h.Frames(1);
    EXPECT_FALSE(hold->Held());
    Input::FeedTouch(2, TouchPhase::Down, {1100, 100});
    Input::FeedTouch(3, TouchPhase::Down, {1150, 150});
    h.Frames(1);
    Input::FeedTouch(2, TouchPhase::Up, {1100, 100});
    Input::FeedTouch(3, TouchPhase::Move, {700, 400});  // slides off, still down
    h.Frames(2);
    EXPECT_TRUE(hold->Held());
    Input::FeedTouch(3, TouchPhase::Up, {700, 400});
    h.Frames(2);
    EXPECT_FALSE(hold->Held());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    // The mouse is finger 0.
    Input::FeedPointer({1100, 50});
    Input::FeedButton(true);
    h.Frames(1);
    EXPECT_TRUE(hold->Held());
    Input::FeedButton(false);
    h.Frames(1);
    EXPECT_FALSE(hold->Held());
}

}  // namespace
