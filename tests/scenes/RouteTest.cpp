// The whole route through the game's own scenes, in process: boot, garage, both modes of the play
// scene and back, by clicking the scenes' buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "flow/SceneLoader.h"
#include "flow/SceneTransition.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ui.h"
#include "testing/Harness.h"
#include "support/ShippedContent.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "scenes/play/CityObjects.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "scenes/play/SceneKit.h"

namespace {

using namespace Ravelo::Scenes;

class Route : public ::testing::Test {
protected:
    Route() {
        RegisterGameScenes(h.runtime(), TestContent::Shipped());
        h.runtime().Start(FirstScene);
    }

    const std::string& SceneName() { return h.runtime().ActiveSceneName(); }

    // Steps until the named scene is active (the closing animation alone takes half a second) and
    // a full-screen advert that came with the change is over.
    bool ReachScene(const std::string& name, double seconds = 3) {
        return h.FramesUntil([&] { return SceneName() == name; }, static_cast<int>(seconds * 60)) &&
               h.FramesUntil([] { return !Engine::Ui::IsCovered(); }, 60 * 60);
    }

    void Tap(const char* button) {
        auto* obj = h.scene().FindByName(button);
        ASSERT_NE(obj, nullptr) << button << " in " << SceneName();
        obj->Get<Engine::UiButton>()->Click();
    }

    // Only the live scene's components may listen on the channels, its router among them.
    void ExpectOnlyLiveSceneSubscribed() {
        auto* loader = h.scene().FindFirst<SceneLoader>();
        ASSERT_NE(loader, nullptr);
        h.Frames(1);  // the loader subscribes when it starts
        std::set<const void*> live;
        for (auto* c : h.scene().FindAll<Engine::Component>(true)) live.insert(c);
        auto subscribed = Engine::Harness::SubscribedInstances();
        EXPECT_EQ(std::count(subscribed.begin(), subscribed.end(), loader), 3);
        for (auto* p : subscribed) EXPECT_TRUE(live.count(p)) << "a handler of a scene that is gone";
    }

    std::string Text(const char* key) { return h.prefs().ReadText(key, "<missing>"); }
    int Int(const char* key) { return h.prefs().ReadInt(key, -1); }

    Engine::Harness h;
};

TEST_F(Route, BootsIntoTheGarageAndWalksBothModes) {
    EXPECT_EQ(SceneName(), FirstScene);
    ASSERT_TRUE(ReachScene("Garage", 4));
    ExpectOnlyLiveSceneSubscribed();
    EXPECT_FALSE(h.prefs().Exists("IsFirstLaunch")) << "the boot does not count as a return";
    EXPECT_FALSE(h.prefs().Exists("CurrentScene"));

    struct Step {
        std::vector<const char*> buttons;  // tapped in order
        const char* scene;
        const char* mode;  // "CurrentScene" after the step
        int returns;       // "IsFirstLaunch" after the step, -1 when missing
    };
    const Step steps[] = {
        {{Objects::PlayButton, Objects::FreeDriveButton}, "City", "City", -1},
        {{Objects::GarageButton, Objects::LeaveConfirmButton}, "Garage", "City", 1},
        {{Objects::PlayButton, Objects::CareerButton, "Level1"}, "City", "Levels", 1},
        {{Objects::GarageButton, Objects::LeaveConfirmButton}, "Garage", "Levels", 2},
        // The first free drive is spent; the button still reaches free drive.
        {{Objects::PlayButton, Objects::FreeDriveButton}, "City", "City", 2},
        {{Objects::GarageButton, Objects::LeaveConfirmButton}, "Garage", "City", 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.buttons.back()) + " -> " + step.scene);
        for (const char* button : step.buttons) {
            Tap(button);
            h.Frames(1);  // a window that opens starts its buttons in the next frame
        }
        ASSERT_TRUE(ReachScene(step.scene));
        EXPECT_EQ(Text("CurrentScene"), step.mode);
        EXPECT_EQ(Int("IsFirstLaunch"), step.returns);
        EXPECT_EQ(Int("FirstOnline"), 1) << "saved when the garage gave way to the first free drive";
        ExpectOnlyLiveSceneSubscribed();
        auto* animator = h.scene().FindByName(SceneKit::TransitionObject)->Get<Engine::Animator>();
        EXPECT_EQ(animator->TimesFired(SceneTransition::SceneOpeningTrigger), 1);
    }
}

// A quick click (down and up between two frames) in the first frame of the play scene, before any
// of its components started: it reaches the garage and counts one return.
TEST_F(Route, AClickInAScenesFirstFrameIsNotLost) {
    ASSERT_TRUE(ReachScene("Garage", 4));
    h.Frames(1);
    Tap(Objects::PlayButton);
    h.Frames(1);
    Tap(Objects::FreeDriveButton);
    ASSERT_TRUE(ReachScene("City"));  // activated at the end of this frame; nothing started yet
    auto* garage = h.scene().FindByName(Objects::GarageButton);
    ASSERT_NE(garage, nullptr);
    Engine::Input::SetScreenSize({Engine::CanvasWidth, Engine::CanvasHeight});
    Engine::Input::FeedPointer(garage->Get<Engine::UiRect>()->rect.Center());
    Engine::Input::FeedButton(true);
    Engine::Input::FeedButton(false);
    h.Frames(1);
    ASSERT_TRUE(h.scene().FindByName(Objects::LeaveWindow)->IsShown()) << "the garage button asks first";
    Tap(Objects::LeaveConfirmButton);
    EXPECT_TRUE(ReachScene("Garage"));
    EXPECT_EQ(Int("IsFirstLaunch"), 1);
    h.Frames(1);  // the garage starts and plays its opening, as the next case expects of a fresh run
}

TEST_F(Route, LoadingSceneShowsTheBarFillingAndNoOpening) {
    auto& s = h.scene();
    auto* bar = s.FindByName(Objects::ProgressBar)->Get<Engine::UiImage>();
    auto* animator = s.FindByName(SceneKit::TransitionObject)->Get<Engine::Animator>();
    h.Frames(1);
    EXPECT_EQ(bar->fillAmount, 0.f);
    h.AdvanceGame(1.0);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    h.AdvanceGame(1.1);
    EXPECT_EQ(bar->fillAmount, 1.f);
    EXPECT_TRUE(animator->FiredTriggers() == std::vector<std::string>{SceneTransition::SceneClosingTrigger});
}

}  // namespace
