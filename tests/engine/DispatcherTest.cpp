/*
 * Pins when posted work runs: inside a frame, in the order posted, with work posted by running
 * work held over to the following frame and delayed work counted in real seconds.
 */
#include "platform/engine/Dispatcher.h"

#include <gtest/gtest.h>

#include "testing/Harness.h"

namespace {

TEST(MainThreadQueue, RunsPostedWorkInOrderInsideTheFrameAndWorkPostedMeanwhileNextFrame) {
    Engine::Harness h;
    h.Build([](Engine::Scene&) {});
    auto& q = h.runtime().MainThread();
    std::vector<std::string> ran;
    // Posted first but runs last: the half second has not passed during the two frames below.
    q.PostAfterReal(0.5, [&] { ran.push_back("later"); });
    q.Post([&] {
        ran.push_back("first");
        q.Post([&] { ran.push_back("posted while running"); });
    });
    q.Post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs outside a frame";
    h.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    h.Frames(1);
    EXPECT_EQ(ran.back(), "posted while running");
    h.AdvanceReal(0.5);
    EXPECT_EQ(ran.back(), "later") << "real seconds, while game time stands still";
    EXPECT_EQ(q.Pending(), 0u);
}

}  // namespace
