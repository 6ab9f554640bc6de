// The game pad as the engine's input keeps it: the driving axes it makes (a dead zone on the
// stick, the triggers forward and back), its buttons, and a pad pulled out.
#include "platform/engine/Gamepad.h"

#include <gtest/gtest.h>

#include "testing/Harness.h"
#include "platform/engine/Input.h"

namespace {

using Engine::Input;
using Engine::Pad;
using Engine::PadAxis;
using Engine::PadButton;
using Engine::PadMapping;

TEST(PadMapping, TheStickSteersPastItsDeadZoneAndTheTriggersDrive) {
    struct Case {
        float stick, steer;
    };
    // The dead zone is 0.2 and the rest of the travel is stretched to the full range, so steering
    // starts from 0 at its edge without a jump: (0.6 - 0.2) / 0.8 = 0.5.
    for (auto c : {Case{0, 0}, Case{0.15f, 0}, Case{-0.2f, 0}, Case{0.6f, 0.5f}, Case{-0.6f, -0.5f}, Case{1, 1},
                   Case{-1, -1}})
        EXPECT_NEAR(PadMapping::Steer(c.stick), c.steer, 1e-5) << c.stick;
    struct Triggers {
        float right, left, throttle;
    };
    // Each trigger passes its own dead zone before the left is taken from the right. In the last
    // row 1 - 0.5 = 0.5, whereas subtracting first would give 0.4 and then 0.25.
    for (auto t : {Triggers{0, 0, 0}, Triggers{1, 0, 1}, Triggers{0, 1, -1}, Triggers{0.6f, 0, 0.5f},
                   Triggers{0.1f, 0, 0}, Triggers{1, 1, 0}, Triggers{1, 0.6f, 0.5f}})
        EXPECT_NEAR(PadMapping::Throttle(t.right, t.left), t.throttle, 1e-5) << t.right << " " << t.left;
}

TEST(Pad, ItsAxesAndButtonsReachTheGameAtTheNextFrame) {
    Engine::Harness h;
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    // Fed while no pad is connected, so neither value may reach the game.
    Pad::FeedAxis(PadAxis::RightTrigger, 1);
    Pad::FeedButton(PadButton::A, true);
    h.Frames(1);
    EXPECT_FALSE(Pad::Connected());
    EXPECT_EQ(Input::Axis("Vertical"), 0) << "a pad that is not plugged in feeds nothing";

    Pad::FeedConnected(true, "test pad");
    Pad::FeedAxis(PadAxis::RightTrigger, 1);
    // Goes through the steering curve on its way to "Horizontal", so 0.6 is read there as 0.5.
    Pad::FeedAxis(PadAxis::LeftX, 0.6f);
    Pad::FeedButton(PadButton::A, true);
    h.Frames(1);
    EXPECT_TRUE(Pad::Connected());
    EXPECT_EQ(Pad::Name(), "test pad");
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 1);
    EXPECT_NEAR(Input::Axis("Horizontal"), 0.5f, 1e-5);
    EXPECT_TRUE(Pad::Held(PadButton::A));
    EXPECT_TRUE(Pad::Pressed(PadButton::A));
    EXPECT_EQ(Input::LastDevice(), Engine::Device::Pad);
    // No release of A was fed, so the button is still down; the press has to end by itself because
    // it marks the change and not the state.
    h.Frames(1);
    EXPECT_FALSE(Pad::Pressed(PadButton::A)) << "pressed only in the frame it went down";

    // Neither the trigger, the stick nor A is fed back to rest: unplugging alone has to clear
    // them, within one frame.
    Pad::FeedConnected(false);
    h.Frames(1);
    EXPECT_FALSE(Pad::Held(PadButton::A));
    EXPECT_EQ(Input::Axis("Vertical"), 0) << "pulled out, it lets go at once";
    EXPECT_EQ(Input::Axis("Horizontal"), 0);
    // Once at rest it leaves the axes to others.
    Input::FeedAxis("Vertical", 0.3f);
    // Two frames, so that a resting pad that wrote its zeros a frame late would be noticed.
    h.Frames(2);
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.3f);
}

TEST(Pad, OutOfRangeValuesAreClampedAndRumbleNeedsAPad) {
    Engine::Harness h;
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    float strength = 0, seconds = 0;
    // Without a pad the request is dropped, and there is nothing to take.
    Pad::Rumble(1, 1);
    EXPECT_FALSE(Pad::TakeRumble(strength, seconds));
    Pad::FeedConnected(true, "test pad");
    // A trigger ranges from 0 to 1, a stick axis from -1 to 1, so -0.5 is read as 0 and 3 as 1.
    Pad::FeedAxis(PadAxis::LeftTrigger, -0.5f);
    Pad::FeedAxis(PadAxis::LeftY, 3);
    h.Frames(1);
    EXPECT_EQ(Pad::Axis(PadAxis::LeftTrigger), 0);
    EXPECT_EQ(Pad::Axis(PadAxis::LeftY), 1);
    // The strength is limited to 1 while the duration passes through unchanged.
    Pad::Rumble(2, 0.25f);
    ASSERT_TRUE(Pad::TakeRumble(strength, seconds));
    EXPECT_EQ(strength, 1);
    EXPECT_FLOAT_EQ(seconds, 0.25f);
    EXPECT_FALSE(Pad::TakeRumble(strength, seconds)) << "taken once";
}

TEST(Pad, NamesReadAsScriptsWriteThem) {
    PadAxis a;
    PadButton b;
    EXPECT_TRUE(Engine::ParsePadAxis("righttrigger", a));
    EXPECT_EQ(a, PadAxis::RightTrigger);
    // The written name is shorter than the enumerator, "dp" for DPad, so it is more than the
    // enumerator in lower case.
    EXPECT_TRUE(Engine::ParsePadButton("dpleft", b));
    EXPECT_EQ(b, PadButton::DPadLeft);
    // A trigger has to be named with its side; part of a name does not match.
    EXPECT_FALSE(Engine::ParsePadAxis("trigger", a));
    EXPECT_FALSE(Engine::ParsePadButton("A", b)) << "names are lower case";
}

}  // namespace
