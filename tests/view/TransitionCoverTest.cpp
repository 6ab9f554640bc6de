/*
 * Checks the cover that hides a change of scene: it darkens with a closing clip, stays dark over
 * the scene that follows, and clears with an opening clip or once a time limit has passed. One
 * TransitionCover lives through a whole test and is asked again and again for its alpha, so what
 * it learnt in the first scene carries over into the next. Both tests start with the same closing
 * and change of scene, then differ in whether the new scene can open.
 */
#include "view/TransitionCover.h"

#include <gtest/gtest.h>

#include "platform/engine/Animation.h"
#include "testing/Harness.h"
#include "platform/engine/Time.h"

namespace {

using View::TransitionCover;

// A transition object with a closing and an opening clip of one second each.
Engine::Animator& AddClips(Engine::Scene& s) {
    auto& a = s.CreateObject("Transition").Add<Engine::Animator>();
    a.clips = {{TransitionCover::ClosingClip, 1, {}}, {TransitionCover::OpeningClip, 1, {}}};
    // Each trigger bears the name of the clip it starts, so the tests can pass a clip's name to
    // SetTrigger.
    a.triggers = {{TransitionCover::ClosingClip, TransitionCover::ClosingClip},
                  {TransitionCover::OpeningClip, TransitionCover::OpeningClip}};
    return a;
}

class Cover : public ::testing::Test {
protected:
    float Alpha() {
        return cover.Alpha(h.scene(), h.runtime().SceneGeneration(), Engine::Time::RealNow());
    }
    // Closes the first scene fully, then activates the next one, built by `next`.
    void CloseAndChange(const std::function<void(Engine::Scene&)>& next) {
        Engine::Animator* a = nullptr;
        h.Build([&](Engine::Scene& s) { a = &AddClips(s); }, "First");
        EXPECT_EQ(Alpha(), 0) << "nothing covers a scene before its transition runs";
        a->SetTrigger(TransitionCover::ClosingClip);
        h.AdvanceGame(0.5);
        EXPECT_NEAR(Alpha(), 0.5f, 0.05f) << "the cover darkens with the closing clip";
        // 0.5 s and 0.6 s make 1.1 s, just past the end of the one second clip.
        h.AdvanceGame(0.6);
        EXPECT_EQ(Alpha(), 1) << "dark once the closing clip is over";
        h.Build(next, "Next");
    }

    Engine::Harness h;
    TransitionCover cover;
};

TEST_F(Cover, ClearsWithTheOpeningClipOfTheNextScene) {
    Engine::Animator* next = nullptr;
    CloseAndChange([&](Engine::Scene& s) { next = &AddClips(s); });
    EXPECT_EQ(Alpha(), 1) << "the new scene stays covered until it opens";
    next->SetTrigger(TransitionCover::OpeningClip);
    // A quarter of the one second opening leaves 1 - 0.25 = 0.75 of the cover.
    h.AdvanceGame(0.25);
    EXPECT_NEAR(Alpha(), 0.75f, 0.05f);
    h.AdvanceGame(1);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(Cover, ANextSceneThatNeverOpensIsUncoveredAfterTheHoldTime) {
    CloseAndChange([](Engine::Scene& s) { s.CreateObject("NoTransition"); });
    EXPECT_EQ(Alpha(), 1);
    h.AdvanceReal(TransitionCover::MaxHoldSeconds * 0.5);
    EXPECT_EQ(Alpha(), 1);
    // Half the hold time has gone by already; this brings the total to one and a half times the
    // limit.
    h.AdvanceReal(TransitionCover::MaxHoldSeconds);
    EXPECT_EQ(Alpha(), 0) << "a scene without an opening must not stay dark";
}

}  // namespace
