// The play scene's windows and buttons as the game builds them: the HUD's numbers stand once the
// attempt is over, the way out asks first, a shown window keeps the pointer and the menus'
// focus to itself, and a button that changes the scene takes one press.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/CareerComplete.h"
#include "platform/adsdk/Manager.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Ui.h"
#include "platform/kit/CameraCycler.h"
#include "level/GameUIEvents.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/engine/Physics.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/ParkingLevel.h"
#include "scenes/modes/CityAds.h"
#include "scenes/play/CityObjects.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "support/AdSdkFixture.h"
#include "support/PlayFixture.h"
#include "support/ShippedContent.h"
#include "testing/Harness.h"

using namespace Engine;
namespace Objects = Ravelo::Scenes::Objects;
namespace Names = Kit::WindowNames;

namespace {

struct Play {
    explicit Play(const char* mode, int level = 0) {
        h.prefs().WriteText("CurrentScene", mode);
        h.prefs().WriteInt("LevelID", level);
        h.prefs().WriteInt("ControlType", 2);
        Input::SetScreenSize({CanvasWidth, CanvasHeight});
        Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
        if (ResourceFolders::Load(PlayTest::CarFolder).empty()) PlayTest::AddCars(2);
        h.runtime().Start("City");
        h.Frames(2);
    }
    SceneObject& Find(const char* name) { return PlayTest::Named(h, name); }
    const std::string& Text(const char* name) { return Find(name).Get<UiText>()->text; }
    Kit::ParkingLevel& Level() { return *h.scene().FindFirst<Kit::ParkingLevel>(); }
    // A press and release of the mouse at the centre of the named object.
    void Press(const char* name) {
        Input::FeedPointer(Find(name).Get<UiRect>()->rect.Center());
        Input::FeedButton(true);
        h.Frames(1);
        Input::FeedButton(false);
        h.Frames(1);
    }
    std::vector<std::string> Candidates() {
        std::vector<std::string> names;
        for (auto* b : UiFocus::Candidates(h.scene())) names.push_back(b->Owner().Name());
        return names;
    }
    Harness h;
};

}  // namespace

TEST(PlayNumbers, TheClockStandsOnceTheAttemptIsOverAndOutOfBoundsBlamesNeitherClockNorTouches) {
    Play play("Levels");
    play.h.prefs().WriteFloat("Minutes0", 0);
    play.h.prefs().WriteFloat("Seconds0", 41.5f);
    play.h.AdvanceGame(3);
    play.Level().FailOutOfBounds();
    play.h.Frames(1);
    const std::string stopped = play.Text(Objects::ClockLabel), left = play.Text(Objects::TimeLeftLabel);
    play.h.AdvanceGame(5);
    EXPECT_EQ(play.Text(Objects::ClockLabel), stopped);
    EXPECT_EQ(play.Text(Objects::TimeLeftLabel), left);
    ASSERT_TRUE(play.Find(Names::Failed).IsShown());
    EXPECT_EQ(play.Text(Objects::FailedTimeCaption), "Best time left");
    EXPECT_EQ(play.Text(Objects::FailedTimeLabel), "0:42");
    EXPECT_NE(play.Find(Objects::FailedTimeLabel).Get<UiText>()->color, Red);
    EXPECT_NE(play.Find(Objects::FailedTouchesCaption).Get<UiText>()->color, Red);
    EXPECT_NE(play.Find(Objects::FailedTimeFrame).Get<UiImage>()->color, Red);
    EXPECT_NE(play.Find(Objects::FailedTouchFrame).Get<UiImage>()->color, Red);
}

TEST(PlayTraps, TheHudsGarageButtonAsksFirstInTheWordsOfTheMode) {
    struct Case {
        const char* mode;
        const char* shownTitle;
        const char* hiddenTitle;
    };
    for (const Case& c : {Case{"Levels", Objects::LeaveTitle, Objects::LeaveFreeDriveTitle},
                          Case{"City", Objects::LeaveFreeDriveTitle, Objects::LeaveTitle}}) {
        Play play(c.mode);
        play.Press(Objects::GarageButton);
        EXPECT_EQ(play.h.runtime().ActiveSceneName(), "City") << c.mode;
        ASSERT_TRUE(play.Find(Objects::LeaveWindow).IsShown()) << c.mode;
        EXPECT_TRUE(play.Find(c.shownTitle).IsShown()) << c.mode;
        EXPECT_FALSE(play.Find(c.hiddenTitle).IsShown()) << c.mode;
    }
    Play play("City");
    EXPECT_EQ(play.Text(Objects::LeaveFreeDriveTitle), "Leave free drive?");
}

TEST(PlayTraps, AShownWindowKeepsThePointerAndTheFocus) {
    struct Case {
        const char* name;
        std::function<void(Play&)> open;
        std::vector<std::string> own;  // its buttons, in reading order
    };
    const std::vector<Case> cases{
        {"leave", [](Play& p) { p.Press(Objects::PauseButton); },
         {Objects::LeaveConfirmButton, Objects::LeaveCancelButton}},
        {"failed", [](Play& p) { p.Level().FailOutOfBounds(); }, {Names::FailedExit, Names::FailedRetry}},
        {"career complete",
         [](Play& p) {
             p.Find(Names::Finish).Show();  // over the finish window, as the last level's "Next" opens it
             p.h.Frames(1);
             p.Find(Objects::CareerComplete).Get<Ravelo::Game::CareerComplete>()->Present();
         },
         {Objects::CareerGarageButton}},
    };
    for (const Case& c : cases) {
        Play play("Levels", 9);
        c.open(play);
        play.h.Frames(1);
        EXPECT_EQ(play.Candidates(), c.own) << c.name;
        // Tab walks round the window's buttons and no further.
        for (std::size_t i = 0; i < 2 * c.own.size(); ++i) {
            UiFocus::Next(play.h.scene());
            auto* focused = UiFocus::Focused(play.h.scene());
            ASSERT_NE(focused, nullptr) << c.name;
            EXPECT_EQ(focused->Owner().Name(), c.own[i % c.own.size()]) << c.name;
        }
        // The camera button behind it takes no click.
        int clicks = 0;
        play.Find(Objects::CameraButton).Get<UiButton>()->onClick.AddListener([&] { ++clicks; });
        play.Press(Objects::CameraButton);
        EXPECT_EQ(clicks, 0) << c.name;
    }
}

// The kit's windows reload or leave the scene at the end of the frame of the press; the lock is
// what stands between a second press and a second load.
TEST(PlayTraps, TheKitsButtonsThatChangeTheSceneLockAtTheirFirstPress) {
    struct Case {
        const char* window;
        const char* button;
        bool locks;
    };
    const std::vector<Case> cases{
        {Names::Finish, Names::FinishContinue, true}, {Names::Finish, Names::FinishRetry, true},
        {Names::Finish, Names::FinishExit, true},     {Names::Failed, Names::FailedRetry, true},
        {Names::Failed, Names::FailedExit, true},     {Names::Pause, Names::PauseRetry, true},
        {Names::Pause, Names::PauseExit, true},       {Names::Pause, Names::PauseResume, false},
    };
    for (const Case& c : cases) {
        Play play("Levels");
        play.Find(c.window).Show();
        play.h.Frames(1);
        auto* button = play.Find(c.button).Get<UiButton>();
        button->Click();
        EXPECT_EQ(button->interactable, !c.locks) << c.button;
    }
}

// Between the press and the garage the transition plays for a while: a second press must not
// count a second return or move the level on again.
TEST(PlayTraps, TheWaysBackToTheGarageCountOneReturnForTwoPresses) {
    struct Case {
        const char* button;
        int levelAfter;
    };
    for (const Case& c : {Case{Objects::CareerGarageButton, 10}, Case{Objects::LeaveConfirmButton, 9}}) {
        Play play("Levels", 9);
        if (std::string(c.button) == Objects::CareerGarageButton)
            play.Find(Objects::CareerComplete).Get<Ravelo::Game::CareerComplete>()->Present();
        else
            Ravelo::Game::GameUIEvents::SendLeaveButtonClicked();
        play.h.Frames(1);
        play.Press(c.button);
        play.Press(c.button);
        ASSERT_TRUE(play.h.FramesUntil([&] { return play.h.runtime().ActiveSceneName() == "Garage"; }, 60 * 10))
            << c.button;
        EXPECT_EQ(play.h.prefs().ReadInt("IsFirstLaunch"), 1) << c.button;
        EXPECT_EQ(play.h.prefs().ReadInt("LevelID"), c.levelAfter) << c.button;
    }
}

TEST(PlayTraps, UnderAnAdvertNoKeyPadButtonOrTouchReachesTheScene) {
    AdSdkTest::FreshSdk sdk(AdSdkTest::QuickSettings(", \"interstitialSeconds\": 5"));
    Play play("Levels");
    Pad::FeedConnected(true, "pad");
    auto& cameras = *play.Find(Objects::InputBridge).Get<Kit::CameraCycler>();
    auto tap = [&](auto press) {
        press(true);
        play.h.Frames(1);
        press(false);
        play.h.Frames(1);
    };
    auto pressEverything = [&] {
        tap([](bool down) { Input::FeedKey(Key::C, down); });
        tap([](bool down) { Pad::FeedButton(PadButton::Y, down); });
        tap([](bool down) { Input::FeedKey(Key::Escape, down); });
        tap([](bool down) { Pad::FeedButton(PadButton::Start, down); });
        tap([&](bool down) {
            Input::FeedPointer(play.Find(Objects::PauseButton).Get<UiRect>()->rect.Center());
            Input::FeedButton(down);
        });
    };
    AdSdk::Manager& ads = *AdSdk::CurrentManager();
    ads.LoadInterstitial();
    play.h.AdvanceReal(0.2);
    ads.ShowInterstitial();
    play.h.Frames(1);
    ASSERT_TRUE(Ui::IsCovered());
    pressEverything();
    EXPECT_EQ(cameras.current, 0);
    EXPECT_FALSE(play.Find(Objects::LeaveWindow).IsShown());

    // The same presses once the advert has gone: the camera steps, the window opens.
    ASSERT_TRUE(play.h.FramesUntil([] { return !Ui::IsCovered(); }, 60 * 10));
    tap([](bool down) { Input::FeedKey(Key::C, down); });
    EXPECT_EQ(cameras.current, 1);
    tap([](bool down) { Input::FeedKey(Key::Escape, down); });
    EXPECT_TRUE(play.Find(Objects::LeaveWindow).IsShown());
}

// The level's ad break (after every few finished levels) counts down and then shows an advert.
TEST(PlayAdverts, TheLevelsAdBreakEndsInAnInterstitial) {
    AdSdkTest::FreshSdk sdk;
    Play play("Levels");
    AdSdk::CurrentManager()->LoadInterstitial();
    play.h.AdvanceReal(0.2);
    Ravelo::Game::GameUIEvents::SendShowAdBrake();
    play.h.Frames(1);
    EXPECT_TRUE(play.Find(Objects::AdBreakPopUp).IsShown());
    EXPECT_FALSE(Ui::IsCovered());
    play.h.AdvanceGame(3.1);
    EXPECT_TRUE(Ui::IsCovered()) << "an interstitial is on screen";
    EXPECT_FALSE(play.Find(Objects::AdBreakPopUp).IsShown());
}

// Level 8 wants the car reversed into its bay: nose in, the HUD says so and nothing finishes;
// the other way round it parks and pays the level's own reward.
TEST(PlayLevels, TheReverseTurnBayWantsTheCarInReverseAndPaysItsReward) {
    Play play("Levels", 7);
    Kit::ParkingLevel& level = play.Level();
    ASSERT_EQ(level.facing, Kit::Facing::Reverse);
    auto* car = PlayTest::Car(play.h.scene());
    ASSERT_NE(car, nullptr);
    const auto& bay = level.bay->GetTransform();
    auto park = [&](float turn) {
        const Quat rot = bay.Rotation() * glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0));
        car->Owner().Get<Body>()->MoveTo(bay.Position() + Vec3(0, 0.6f, 0), rot);
        play.h.AdvanceGame(2);
    };
    park(0);  // facing the way in: nose first
    EXPECT_EQ(level.State(), Kit::ParkingLevel::Outcome::Driving);
    EXPECT_EQ(play.Text(Objects::FacingHint), "Park in reverse");
    park(180);
    ASSERT_EQ(level.State(), Kit::ParkingLevel::Outcome::Finished);
    EXPECT_EQ(play.Text(Objects::FacingHint), "");
    EXPECT_EQ(play.h.prefs().ReadInt("KitDollars"), level.reward);
    EXPECT_GT(level.reward, 350) << "a late level pays more than an early one";
}
