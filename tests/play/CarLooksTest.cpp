// What a car shows of its driving: lamps from throttle and speed, wheels from speed and steer.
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

}  // namespace
