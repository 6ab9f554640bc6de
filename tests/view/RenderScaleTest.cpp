// How the 3D picture's size follows the frame time: a step smaller while frames run over their
// budget, a step larger once there is room for it, and a fixed size whatever the frames take.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "view/RenderScale.h"

namespace {

using View::RenderScale;

constexpr double Budget = 1.0 / 60;

// Feeds `windows` windows of frames taking `full` budgets at full size, and less by the share
// of the pixels at a smaller one (pixel-bound frames); returns the sizes seen after each window.
std::vector<float> Feed(RenderScale& scale, double full, int windows) {
    std::vector<float> seen;
    for (int w = 0; w < windows; ++w) {
        const double share = scale.Current();
        for (int i = 0; i < RenderScale::Window; ++i) scale.Frame(full * share * share * Budget);
        seen.push_back(scale.Current());
    }
    return seen;
}

TEST(RenderScale, StepsDownWhileSlowAndBackUpWhenThereIsRoom) {
    RenderScale scale(0, Budget);
    EXPECT_EQ(scale.Current(), 1.f);
    EXPECT_EQ(Feed(scale, 8.0, 5), (std::vector<float>{0.75f, 0.625f, 0.5f, 0.5f, 0.5f}))
        << "down a step a window, never under half";
    EXPECT_EQ(Feed(scale, 0.9 / 0.25, 3), (std::vector<float>{0.5f, 0.5f, 0.5f})) << "within the budget it holds";
    EXPECT_EQ(Feed(scale, 0.6, 4), (std::vector<float>{0.625f, 0.75f, 1.f, 1.f})) << "with room it grows back";
}

// Frames bound by the game's thread: a step smaller saves less than the rule asks.
TEST(RenderScale, AStepThatDoesNotHelpIsTakenBackAndNotTriedAgainForAWhile) {
    RenderScale scale(0, Budget);
    // Full size 1.5 budgets, 0.75 1.2 (20 % faster), 0.625 still 1.19 (1 %).
    auto frameAt = [](float share) { return (share == 1.f ? 1.5 : share == 0.75f ? 1.2 : 1.19) * Budget; };
    auto windows = [&](int n) {
        std::vector<float> seen;
        for (int w = 0; w < n; ++w) {
            const double t = frameAt(scale.Current());
            for (int i = 0; i < RenderScale::Window; ++i) scale.Frame(t);
            seen.push_back(scale.Current());
        }
        return seen;
    };
    EXPECT_EQ(windows(3), (std::vector<float>{0.75f, 0.625f, 0.75f}));
    EXPECT_EQ(windows(RenderScale::Hold), std::vector<float>(RenderScale::Hold, 0.75f)) << "held";
    EXPECT_EQ(windows(2), (std::vector<float>{0.625f, 0.75f})) << "then tried again";
    scale.Restart();
    for (int i = 0; i < RenderScale::Settle + RenderScale::Window; ++i) scale.Frame(1.2 * Budget);
    EXPECT_EQ(scale.Current(), 0.625f) << "a new scene tries the smaller size at once";
}

// Frames that hardly grow with the size: once well within the budget for a while, the next size
// up is tried, kept when it fits, and tried again later and later when it does not.
TEST(RenderScale, ASizeWellWithinTheBudgetTriesTheNextOneUp) {
    RenderScale scale(0, Budget);
    auto windows = [&](int n, const std::function<double(float)>& frameAt) {
        std::vector<float> seen;
        for (int w = 0; w < n; ++w) {
            const double t = frameAt(scale.Current()) * Budget;
            for (int i = 0; i < RenderScale::Window; ++i) scale.Frame(t);
            seen.push_back(scale.Current());
        }
        return seen;
    };
    windows(1, [](float) { return 1.5; });  // a slow start: down to 0.75
    ASSERT_EQ(scale.Current(), 0.75f);
    auto fits = [](float) { return 0.8; };
    std::vector<float> calm(RenderScale::Hold, 0.75f);
    calm.back() = 1.f;
    EXPECT_EQ(windows(RenderScale::Hold, fits), calm) << "the try comes after Hold calm windows";
    EXPECT_EQ(windows(3, fits), (std::vector<float>{1.f, 1.f, 1.f})) << "and it is kept";

    RenderScale tight(0, Budget);
    scale = tight;
    windows(1, [](float) { return 1.5; });
    auto overAtFull = [](float share) { return share == 1.f ? 1.2 : 0.8; };
    int tries = 0, lastTry = 0;
    std::vector<int> gaps;
    for (int w = 1; w <= 6 * RenderScale::Hold; ++w) {
        windows(1, overAtFull);
        if (scale.Current() == 1.f) {
            ++tries;
            gaps.push_back(w - lastTry);
            lastTry = w;
        }
    }
    ASSERT_GE(tries, 2);
    EXPECT_EQ(gaps[0], RenderScale::Hold) << "the first try after Hold windows";
    EXPECT_EQ(gaps[1], 2 * RenderScale::Hold + 1) << "the next after twice as many, counted from the step back";
}

TEST(RenderScale, TheMiddleFrameDecidesNotASpike) {
    RenderScale scale(0, Budget);
    for (int i = 0; i < RenderScale::Window; ++i) scale.Frame((i % 5 == 0 ? 6.0 : 0.8) * Budget);
    EXPECT_EQ(scale.Current(), 1.f) << "one frame in five that stalls leaves the size alone";
    for (int i = 0; i < RenderScale::Window; ++i) scale.Frame((i % 5 == 0 ? 0.8 : 1.5) * Budget);
    EXPECT_EQ(scale.Current(), 0.75f);
}

TEST(RenderScale, ARestartForgetsTheFramesSoFarAndSkipsTheNextFew) {
    RenderScale scale(0, Budget);
    for (int i = 0; i < RenderScale::Window - 1; ++i) scale.Frame(3 * Budget);
    scale.Restart();
    // A new scene's first frames build and load, and are not counted; a whole window of slow
    // frames after them steps down at its end, not before.
    for (int i = 0; i < RenderScale::Settle + RenderScale::Window - 1; ++i) {
        scale.Frame(3 * Budget);
        ASSERT_EQ(scale.Current(), 1.f) << "frame " << i;
    }
    scale.Frame(3 * Budget);
    EXPECT_EQ(scale.Current(), 0.75f);
}

TEST(RenderScale, AFixedShareHoldsWhateverTheFramesTake) {
    for (float fixed : {1.f, 0.875f, 0.5f}) {
        RenderScale scale(fixed, Budget);
        EXPECT_FALSE(scale.Follows());
        Feed(scale, 8.0, 4);
        EXPECT_EQ(scale.Current(), fixed);
        Feed(scale, 0.2, 4);
        EXPECT_EQ(scale.Current(), fixed);
    }
}

}  // namespace
