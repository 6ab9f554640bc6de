/*
 * Runs the two boot components in small scenes and checks when each one starts the switch to the
 * Garage scene. Build makes a scene with a transition, a loader, a progress bar and the boot, and
 * has to come first in each fixture test, because it sets the bar pointer. The tests then move
 * game or real time and read the bar's fill and how often the transition's closing trigger fired.
 * The trigger marks the moment the boot asks for the switch; the Garage itself becomes active some
 * frames later.
 */
#include "flow/GameInitializer.h"

#include <gtest/gtest.h>

#include "FlowScenes.h"
#include "flow/MainSceneLoader.h"
#include "flow/SceneLoader.h"
#include "flow/SceneTransition.h"
#include "testing/Harness.h"
#include "platform/engine/UiImage.h"

namespace {

using namespace Ravelo::Scenes;

class Boot : public ::testing::Test {
protected:
    // The loading scene; the boot's references are set only where asked.
    void Build(bool withLoader = true, bool withBar = true) {
        h.Register("Garage", [](Engine::Scene& s) { FlowTest::AddTransition(s); });
        h.Build([&](Engine::Scene& s) {
            FlowTest::AddTransition(s);
            auto& loader = s.CreateObject("Router").Add<SceneLoader>();
            auto& barObj = s.CreateObject("Bar");
            bar = &barObj.Add<Engine::UiImage>();
            bar->fill = Engine::FillMethod::Horizontal;
            // 0.25 is neither the start nor the end value, so finding it later proves that the
            // boot never touched the bar.
            bar->fillAmount = 0.25f;  // the scene's own value, until the boot's first step
            auto& boot = s.CreateObject("Boot").Add<GameInitializer>();
            if (withLoader) boot.SetLoader(&loader);
            if (withBar) boot.SetProgressBar(bar);
        }, "Loading");
    }
    // The scene name is checked first, because after the switch the animator found would be the
    // Garage's own. Exactly one firing is asked for, so a repeated trigger fails too.
    bool ClosingFired() {
        return h.runtime().ActiveSceneName() == "Loading" &&
               FlowTest::AnimatorOf(h.scene()).TimesFired(SceneTransition::SceneClosingTrigger) == 1;
    }

    Engine::Harness h;
    Engine::UiImage* bar = nullptr;
};

TEST_F(Boot, BarFillsOverTwoSecondsOfGameTime) {
    Build();
    h.Frames(1);
    EXPECT_EQ(bar->fillAmount, GameInitializer::StartValue) << "empty on the first frame";
    h.AdvanceGame(1.0);
    // A frame of 1/60 s moves the bar by about 0.008, so the tolerance covers a difference of two
    // frames.
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    h.AdvanceGame(0.9);
    EXPECT_LT(bar->fillAmount, 1.f);
    // 1.0 + 0.9 + 0.15 makes 2.05 s. The exact comparison holds only if the fill stops at the end
    // value instead of running past it.
    h.AdvanceGame(0.15);
    EXPECT_EQ(bar->fillAmount, GameInitializer::EndValue);
}

TEST_F(Boot, LongFrameGoesStraightToFull) {
    Build();
    h.Frame(2.5, 2.5);
    // The first step sets the start value however long its frame is; the 2.5 s show in the next
    // one, which ends at 1 and not beyond.
    EXPECT_EQ(bar->fillAmount, 0.f);
    h.Frames(1);
    EXPECT_EQ(bar->fillAmount, 1.f);
}

TEST_F(Boot, SwitchesToTheGarageAfterTwoSecondsOfGameTime) {
    Build();
    // 1.95 s is just short of the two seconds, and the 0.1 s below goes 0.05 s past them.
    h.AdvanceGame(1.95);
    EXPECT_FALSE(ClosingFired());
    h.AdvanceGame(0.1);
    EXPECT_TRUE(ClosingFired());
    EXPECT_TRUE(h.FramesUntil([&] { return h.runtime().ActiveSceneName() == "Garage"; }, 60));
    EXPECT_FALSE(h.prefs().Exists("IsFirstLaunch")) << "the boot does not count as a return";
}

TEST_F(Boot, StandsStillWhileGameTimeDoes) {
    Build();
    h.AdvanceReal(10);
    // The fill is 0 and no longer 0.25, so the first step ran even though no game time passed.
    EXPECT_EQ(bar->fillAmount, 0.f);
    EXPECT_FALSE(ClosingFired());
    h.AdvanceGame(2.1);
    EXPECT_EQ(bar->fillAmount, 1.f);
    EXPECT_TRUE(ClosingFired());
}

// A missing reference makes its step do nothing; the other step goes on.
TEST_F(Boot, MissingReferencesStopOnlyTheirStep) {
    struct Case {
        bool loader, bar;
        float fill;
        bool switches;
    };
    // The fill follows the bar reference and the switch follows the loader, so each row changes
    // one without the other or drops both.
    const Case cases[] = {{false, true, 1.f, false}, {true, false, 0.25f, true}, {false, false, 0.25f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loader " << c.loader << ", bar " << c.bar);
        // Each round builds the scene anew, so the bar pointer, the fill and the trigger count
        // start fresh.
        Build(c.loader, c.bar);
        h.AdvanceGame(2.1);
        EXPECT_EQ(bar->fillAmount, c.fill);
        EXPECT_EQ(ClosingFired(), c.switches);
    }
}

TEST(MainSceneLoaderBoot, ForwardsToTheGarageAfterItsTime) {
    for (bool withLoader : {true, false}) {
        SCOPED_TRACE(withLoader ? "with loader" : "without loader");
        Engine::Harness h;
        h.Register("Garage", [](Engine::Scene& s) { FlowTest::AddTransition(s); });
        h.Build([&](Engine::Scene& s) {
            FlowTest::AddTransition(s);
            auto& loader = s.CreateObject("Router").Add<SceneLoader>();
            auto& boot = s.CreateObject("Boot").Add<MainSceneLoader>();
            if (withLoader) boot.SetLoader(&loader);
        }, "Splash");
        // Stops 0.05 s before the time is up; the next advance goes 0.05 s past it. Without a
        // loader the trigger must stay at 0 even then.
        h.AdvanceGame(MainSceneLoader::Time - 0.05);
        EXPECT_EQ(FlowTest::AnimatorOf(h.scene()).TimesFired(SceneTransition::SceneClosingTrigger), 0);
        h.AdvanceGame(0.1);
        EXPECT_EQ(FlowTest::AnimatorOf(h.scene()).TimesFired(SceneTransition::SceneClosingTrigger), withLoader ? 1 : 0);
    }
}

}  // namespace
