// What a car shows of its driving: lamps from throttle and speed, wheels from speed and steer,
// indicators from steer and speed.
#include <gtest/gtest.h>

#include "scenes/play/CarLooks.h"

namespace {

using Ravelo::Scenes::CarLooks;

TEST(CarLooks, BrakeAndReversingLampsFollowThrottleAgainstTheWayTheCarRolls) {
    struct Case {
        const char* what;
        float speed, throttle;
        bool handbrake, braking, reversing;
    } cases[] = {
        {"standing still", 0, 0, false, false, false},
        {"driving on", 8, 1, false, false, false},
        {"coasting", 8, 0, false, false, false},
        {"braking from forward", 8, -1, false, true, false},
        {"handbrake", 8, 0, true, true, false},
        {"starting to back up", 0, -1, false, false, true},
        {"backing up", -3, -1, false, false, true},
        {"braking from backward", -3, 1, false, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CarLooks::IsBraking(c.speed, c.throttle, c.handbrake), c.braking) << c.what;
        EXPECT_EQ(CarLooks::IsReversing(c.speed, c.throttle), c.reversing) << c.what;
    }
}

// The indicators blink at 1.5 Hz on the side the car turns to below 20 km/h, and both blink for a
// few seconds after a touch, whatever the car does.
TEST(CarLooks, IndicatorsBlinkWhileTurningSlowlyAndHazardsAfterATouch) {
    auto blinks = [](float speed, float steer, double hazardsUntil, bool left) {
        // Counted over two seconds sampled at 120 Hz: the lit spells of one side.
        int spells = 0;
        bool was = false;
        for (int i = 0; i < 240; ++i) {
            const auto lit = CarLooks::Indicating(speed, steer, i / 120.0, hazardsUntil);
            const bool on = left ? lit.left : lit.right;
            if (on && !was) ++spells;
            was = on;
        }
        return spells;
    };
    struct Case {
        const char* what;
        float speed, steer;
        double hazardsUntil;
        int left, right;  // lit spells in two seconds
    } cases[] = {
        {"turning left in town", 4, -0.8f, -1, 3, 0},
        {"turning right in town", 4, 0.8f, -1, 0, 3},
        {"a slight steer", 4, 0.1f, -1, 0, 0},
        {"turning fast", 25 / 3.6f * 4, 0.8f, -1, 0, 0},
        {"standing with the wheel turned", 0, 1, -1, 0, 0},
        {"after a touch", 0, 0, 3, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blinks(c.speed, c.steer, c.hazardsUntil, true), c.left) << c.what;
        EXPECT_EQ(blinks(c.speed, c.steer, c.hazardsUntil, false), c.right) << c.what;
    }
}

}  // namespace
