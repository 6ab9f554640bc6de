// Plays that run across frames: nested plays hand every frame back to the driving loop, return
// their values to the play awaiting them, and an exception comes out of the loop's step.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Steps.h"

using App::NextFrame;
using App::Steps;
using App::StepsRun;

namespace {

struct Trace {
    std::vector<std::string> log;
    int frame = 0;

    Steps<int> Count(int frames) {
        for (int i = 0; i < frames; ++i) {
            log.push_back("count " + std::to_string(i) + " at " + std::to_string(frame));
            co_await NextFrame{};
        }
        co_return frames * 10;
    }

    Steps<> Nothing() { co_return; }

    Steps<int> Outer() {
        log.push_back("start at " + std::to_string(frame));
        const int a = co_await Count(2);
        co_await Nothing();  // a play that waits no frame costs none
        const int b = co_await Count(1);
        log.push_back("end at " + std::to_string(frame));
        co_return a + b;
    }

    Steps<> Throws() {
        co_await NextFrame{};
        throw std::runtime_error("broken play");
    }
};

TEST(Steps, NestedPlaysWaitTheirFramesAndReturnTheirValues) {
    Trace t;
    StepsRun<int> run(t.Outer());
    EXPECT_TRUE(t.log.empty()) << "nothing runs before the first step";
    int steps = 0;
    while (run.Step()) {
        ++steps;
        ++t.frame;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(run.Over());
    EXPECT_EQ(run.Result(), 30);
    EXPECT_EQ(t.log, (std::vector<std::string>{"start at 0", "count 0 at 0", "count 1 at 1", "count 0 at 2",
                                                "end at 3"}));
    EXPECT_FALSE(run.Step());
}

TEST(Steps, AnExceptionInAPlayComesOutOfTheStep) {
    Trace t;
    StepsRun<> run(t.Throws());
    EXPECT_TRUE(run.Step());
    EXPECT_THROW(run.Step(), std::runtime_error);
    EXPECT_FALSE(run.Step());
}

}  // namespace
