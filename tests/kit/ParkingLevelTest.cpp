// The parking-level manager on a small level: a bay, a wall and the kit's windows, with a real
// car on a floor. Result keys, touches, the clock, the pause and the windows' buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "testing/Harness.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelResult.h"
#include "platform/kit/LevelRoute.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "platform/kit/Wallet.h"
#include "support/KeyBridge.h"

using namespace Engine;
using Kit::ParkingLevel;

using TestDriving::KeyBridge;

namespace {

// Writes and reads the result keys of one level through the harness's store.
struct Store {
    Harness h;
    bool Has(const std::string& k) { return h.prefs().Exists(k); }
    int Int(const std::string& k) { return h.prefs().ReadInt(k, -1); }
    float Float(const std::string& k) { return h.prefs().ReadFloat(k); }
};

}  // namespace

TEST(LevelResult, StarsAndCompletionByTouches) {
    struct Case {
        int touches;
        int star;  // -1: no star key
    };
    for (Case c : {Case{0, 3}, Case{1, 2}, Case{2, 1}, Case{3, -1}}) {
        Store s;
        Kit::RecordFinish(7, c.touches, 0, 30);
        EXPECT_EQ(s.Int("Completed7"), 1) << c.touches;
        EXPECT_EQ(s.Has("Star7"), c.star >= 0) << c.touches;
        if (c.star >= 0) {
            EXPECT_EQ(s.Int("Star7"), c.star) << c.touches;
        }
    }
}

// Every finish overwrites the stars, except one with three touches, which writes none.
TEST(LevelResult, LaterFinishesOverwriteTheStarsButThreeTouchesLeaveThem) {
    Store s;
    Kit::RecordFinish(2, 0, 0, 10);
    Kit::RecordFinish(2, 2, 0, 10);
    EXPECT_EQ(s.Int("Star2"), 1);
    Kit::RecordFinish(2, 3, 0, 10);
    EXPECT_EQ(s.Int("Star2"), 1);
    EXPECT_EQ(s.Int("Completed2"), 1);
}

// The best time left is kept, compared by minutes first.
TEST(LevelResult, BestTimeLeftIsKeptByMinutesThenSeconds) {
    struct Case {
        bool stored;
        float storedMin, storedSec, min, sec, wantMin, wantSec;
    };
    const Case cases[] = {
        {false, 0, 0, 0, 41.5f, 0, 41.5f},  // first finish: minutes 0 equal the missing key
        {false, 0, 0, 1, 5.7f, 1, 5.7f},
        {true, 1, 20, 1, 30, 1, 30},        // same minutes, more seconds
        {true, 1, 20, 1, 10, 1, 20},        // same minutes, fewer seconds: kept
        {true, 1, 20, 2, 5, 2, 5},          // more minutes, fewer seconds: replaced
        {true, 2, 5, 1, 59, 2, 5},          // fewer minutes: kept
        // A record no finish writes is beaten by any finish (a NaN compares false with every time).
        {true, NAN, NAN, 0, 10, 0, 10},
        {true, 1, NAN, 1, 10, 1, 10},
        {true, 1e30f, 5, 1, 5, 1, 5},
        {true, 1, 1e30f, 1, 5, 1, 5},
        {true, -1, 5, 0, 5, 0, 5},
    };
    for (const Case& c : cases) {
        Store s;
        if (c.stored) {
            s.h.prefs().WriteFloat("Minutes0", c.storedMin);
            s.h.prefs().WriteFloat("Seconds0", c.storedSec);
        }
        Kit::RecordFinish(0, 1, c.min, c.sec);
        EXPECT_EQ(s.Float("Minutes0"), c.wantMin) << c.storedMin << ":" << c.storedSec << " " << c.min << ":" << c.sec;
        EXPECT_EQ(s.Float("Seconds0"), c.wantSec) << c.storedMin << ":" << c.storedSec << " " << c.min << ":" << c.sec;
    }
}

namespace {

// A level at the origin: a bay 10 m ahead of the car (heading 0, +z), a wall across the road
// beyond the bay, the kit's windows, a floor and the car. Scene "Test"; "Garage" is registered.
struct Level {
    explicit Level(Vec3 carAt = {0, 0.9f, 0}, float seconds = 60) {
        h.Register("Garage", [](Scene& s) { s.CreateObject("GarageRoot"); });
        h.Build([&, carAt, seconds](Scene& s) {
            auto& floor = s.CreateObject("floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(200, 1, 200));

            auto& levelObject = s.CreateObject("Level");
            auto& bayObject = s.CreateObject("Bay", &levelObject);
            bayObject.GetTransform().SetPosition({0, 0, 10});
            auto& wallObject = s.CreateObject("Wall", &levelObject);
            wallObject.GetTransform().SetPosition({0, 1, 16});
            wallObject.Add<BoxCollider>(Vec3(8, 2, 0.5f));
            wallObject.Add<Kit::Obstacle>();
            level = &levelObject.Add<ParkingLevel>();
            level->seconds = seconds;
            level->bay = bayObject;
            level->baySize = {2.8f, 5.4f};
            wall = &wallObject;
            windows = Kit::BuildLevelWindows(s);

            car = &s.CreateObject("Car");
            car->SetTag("Player");
            car->GetTransform().SetPosition(carAt);
            car->Add<Body>();
            car->Add<BoxCollider>(Kit::CarSettings{}.size);
            controller = &car->Add<Kit::VehicleController>(Kit::CarSettings{});
        });
    }
    void Hold(float throttle, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            controller->SetInputs(throttle, 0, false);
            h.Frames(1);
        }
    }
    std::string FailedTouchesLabel() {
        return h.scene().FindAnyByName(Kit::WindowNames::FailedTouches)->Get<UiText>()->text;
    }
    void Click(const char* button) {
        auto* o = h.scene().FindAnyByName(button);
        ASSERT_NE(o, nullptr) << button;
        o->Get<UiButton>()->Click();
    }

    Harness h;
    ParkingLevel* level = nullptr;
    SceneObject* wall = nullptr;
    SceneObject* car = nullptr;
    Kit::VehicleController* controller = nullptr;
    Kit::LevelWindows windows;
};

}  // namespace

TEST(ParkingLevel, ACarStandingStillInTheBayFinishesWithTheResultKeysOfLevelID) {
    Level l({0, 0.9f, 10});
    l.h.prefs().WriteInt("LevelID", 4);
    l.h.AdvanceGame(0.3);
    EXPECT_EQ(l.level->State(), ParkingLevel::Outcome::Driving) << "not before standing still a moment";
    l.h.AdvanceGame(1.5);
    ASSERT_EQ(l.level->State(), ParkingLevel::Outcome::Finished);
    EXPECT_EQ(l.h.prefs().ReadInt("Completed4"), 1);
    EXPECT_EQ(l.h.prefs().ReadInt("Star4"), 3);
    EXPECT_GT(l.h.prefs().ReadFloat("Seconds4"), 57.f);
    EXPECT_EQ(Kit::Wallet::Balance(), l.level->Reward());
    EXPECT_GT(l.level->Reward(), 0);
    EXPECT_TRUE(l.windows.finish->IsShown());
    EXPECT_FALSE(l.windows.failed->IsShown());
    EXPECT_FALSE(l.controller->canControl);
}

// Passing through the bay at speed, or standing half in it, is not parking.
TEST(ParkingLevel, MovingThroughOrStandingHalfInTheBayDoesNotFinish) {
    {
        Level through;
        through.Hold(1, 1.5);
        through.Hold(0, 0.5);
        EXPECT_EQ(through.level->State(), ParkingLevel::Outcome::Driving);
    }
    Level half({0, 0.9f, 6.5f});  // the car's rear sticks out of the bay
    half.h.AdvanceGame(2);
    EXPECT_FALSE(half.level->CarInBay());
    EXPECT_EQ(half.level->State(), ParkingLevel::Outcome::Driving);
}

// Pushing into the wall is one touch however long it lasts; backing off and hitting it again
// is the next.
TEST(ParkingLevel, EachNewContactWithAnObstacleIsOneTouch) {
    Level l({0, 0.9f, 12});
    l.Hold(1, 2.5);
    EXPECT_EQ(l.level->Touches(), 1);
    l.Hold(-1, 1);
    l.Hold(0, 1);
    EXPECT_LT(l.car->GetTransform().Position().z, 12.5f);
    l.Hold(1, 3);
    EXPECT_EQ(l.level->Touches(), 2);
    EXPECT_EQ(l.level->State(), ParkingLevel::Outcome::Driving);
}

TEST(ParkingLevel, TheFourthTouchFailsWithoutResultKeys) {
    Level l;
    l.h.Frames(1);
    for (int i = 0; i < 3; ++i) {
        l.level->Touch(*l.wall);
        l.h.AdvanceGame(0.5);
    }
    EXPECT_EQ(l.level->State(), ParkingLevel::Outcome::Driving);
    l.level->Touch(*l.wall);
    EXPECT_EQ(l.level->State(), ParkingLevel::Outcome::Failed);
    EXPECT_TRUE(l.windows.failed->IsShown());
    EXPECT_EQ(l.FailedTouchesLabel(), "4");
    EXPECT_FALSE(l.controller->canControl);
    l.level->Touch(*l.wall);  // after the end nothing counts
    EXPECT_EQ(l.level->Touches(), 4);
    EXPECT_FALSE(l.h.prefs().Exists("Completed0"));
    EXPECT_EQ(Kit::Wallet::Balance(), 0);
}

TEST(ParkingLevel, TheClockRunsOutAndFails) {
    Level l({0, 0.9f, 0}, 2);
    l.level->Touch(*l.wall);
    l.h.AdvanceGame(1.5);
    EXPECT_EQ(l.level->State(), ParkingLevel::Outcome::Driving);
    EXPECT_NEAR(l.level->TimeLeft(), 0.5f, 0.05f);
    l.h.AdvanceGame(0.6);
    EXPECT_EQ(l.level->State(), ParkingLevel::Outcome::Failed);
    EXPECT_EQ(l.level->TimeLeft(), 0);
    EXPECT_EQ(l.FailedTouchesLabel(), "1");
    EXPECT_FALSE(l.h.prefs().Exists("Completed0"));
}

// The pause window holds the game clock, and with it the level's; resume lets both run again.
TEST(ParkingLevel, ThePauseWindowHoldsTheClock) {
    Level l;
    l.h.AdvanceGame(1);
    l.level->Pause();
    ASSERT_TRUE(l.windows.pause->IsShown());
    float left = l.level->TimeLeft();
    l.h.AdvanceReal(5);
    EXPECT_EQ(l.level->TimeLeft(), left);
    l.Click(Kit::WindowNames::PauseResume);
    l.h.AdvanceGame(1);
    EXPECT_FALSE(l.windows.pause->IsShown());
    EXPECT_NEAR(l.level->TimeLeft(), left - 1, 0.05f);
}

// The finish window brings in the earned stars one by one, a gap apart, each with the star
// sound and growing to its size; a key pressed while they come puts them all in place at once.
TEST(FinishWindow, BringsInTheEarnedStarsInOrderWithASoundEach) {
    struct Case {
        int touches;
        bool press;  // a key goes down as the first star is due
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{0, true}}) {
        Level l({0, 0.9f, 10});
        l.level->stillSeconds = 1.5f;  // the touches come first
        l.h.Frames(1);
        for (int i = 0; i < c.touches; ++i) {
            l.level->Touch(*l.wall);
            l.h.Frames(20);  // the car keeps clear of the wall: the next contact is a new touch
        }
        ASSERT_TRUE(l.h.FramesUntil([&] { return l.level->State() == ParkingLevel::Outcome::Finished; }, 120));
        auto* fw = l.windows.finish->Get<Kit::FinishWindow>();
        const int earned = l.level->Stars(), sounds = AudioSource::PlayedCount("star");
        ASSERT_EQ(earned, 3 - c.touches);
        std::vector<int> shownAt;  // the frame at which each star came in
        for (int frame = 1; frame <= 90; ++frame) {
            if (c.press && frame == 20) Input::FeedKey(Key::Enter, true);
            l.h.Frames(1);
            Input::FeedKey(Key::Enter, false);
            while (static_cast<int>(shownAt.size()) < fw->StarsShown()) shownAt.push_back(frame);
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(fw->stars[i]->sprite, i < fw->StarsShown() ? "star" : "star-empty") << c.touches << " " << frame;
            if (!c.press) {
                ASSERT_EQ(AudioSource::PlayedCount("star") - sounds, fw->StarsShown()) << frame;
            }
        }
        ASSERT_EQ(static_cast<int>(shownAt.size()), earned) << c.touches;
        EXPECT_FALSE(fw->Revealing());
        if (c.press) {
            EXPECT_EQ(shownAt, std::vector<int>(3, 20)) << "all at the press";
            EXPECT_EQ(AudioSource::PlayedCount("star"), sounds) << "none due yet, none after";
        } else {
            for (std::size_t i = 0; i < shownAt.size(); ++i)
                EXPECT_NEAR(shownAt[i], 21 * (i + 1), 1) << "a star each 0.35 s from the opening";
        }
        for (int i = 0; i < earned; ++i)
            EXPECT_NEAR(fw->stars[i]->Owner().Get<UiRect>()->rect.w, 80, 1e-3) << "grown to its size";
    }
}

// Every button loads its scene at once (the next frame runs it), with the clock back to normal.
TEST(LevelWindows, ButtonsReloadTheLevelOrLoadTheGarageAtOnce) {
    struct Case {
        const char* button;
        const char* scene;
        int levelId;
    };
    const Case cases[] = {
        {Kit::WindowNames::FinishContinue, "Test", 6}, {Kit::WindowNames::FinishRetry, "Test", 5},
        {Kit::WindowNames::FinishExit, "Garage", 5},   {Kit::WindowNames::FailedRetry, "Test", 5},
        {Kit::WindowNames::FailedExit, "Garage", 5},   {Kit::WindowNames::PauseRetry, "Test", 5},
        {Kit::WindowNames::PauseExit, "Garage", 5},
    };
    for (const Case& c : cases) {
        Level l;
        l.h.prefs().WriteInt("LevelID", 5);
        l.h.Frames(1);
        Time::SetScale(0);
        const int generation = l.h.runtime().SceneGeneration();
        l.Click(c.button);
        l.h.Frames(1);
        EXPECT_EQ(l.h.runtime().SceneGeneration(), generation + 1) << c.button;
        EXPECT_EQ(l.h.runtime().ActiveSceneName(), c.scene) << c.button;
        EXPECT_EQ(l.h.prefs().ReadInt("LevelID"), c.levelId) << c.button;
        EXPECT_EQ(Time::Scale(), 1) << c.button;
    }
}

namespace {

Kit::Autopilot::State Drive(Level& l, std::vector<Kit::Waypoint> route, std::unique_ptr<Kit::Autopilot>& pilot) {
    l.level->Owner().Add<Kit::LevelRoute>().waypoints = std::move(route);
    l.h.scene().CreateObject("Bridge").Add<KeyBridge>().car = l.controller;
    pilot = std::make_unique<Kit::Autopilot>(l.h.scene());
    Kit::Autopilot::State state = Kit::Autopilot::State::Driving;
    l.h.FramesUntil([&] { return (state = pilot->Step()) != Kit::Autopilot::State::Driving; }, 60 * 60);
    return state;
}

}  // namespace

// Forward past the bay, then back into it: the autopilot steps between frames and gives the keys.
TEST(Autopilot, DrivesTheRouteLegByLegAndParks) {
    Level l;
    std::unique_ptr<Kit::Autopilot> pilot;
    auto state = Drive(l, {{{0, 6}}, {{0, 12.5f}}, {{0, 10}, true, 1.5f}}, pilot);
    EXPECT_EQ(state, Kit::Autopilot::State::Parked) << pilot->Problem();
    EXPECT_EQ(l.level->State(), ParkingLevel::Outcome::Finished);
    EXPECT_EQ(l.level->Touches(), 0);
    l.h.Frames(1);
    EXPECT_FALSE(Input::KeyHeld(Key::Space)) << "it lets go of the controls";
}

// A route through the wall: the car stands pressed against it, and the autopilot gives up long
// before the clock would end the level.
TEST(Autopilot, GivesUpOnACarThatCannotMove) {
    Level l({0, 0.9f, 12});
    std::unique_ptr<Kit::Autopilot> pilot;
    auto state = Drive(l, {{{0, 30}}}, pilot);
    EXPECT_EQ(state, Kit::Autopilot::State::Failed);
    EXPECT_EQ(pilot->Problem(), "the car is stuck");
    EXPECT_GT(l.level->TimeLeft(), 50);
}

namespace {

// A straight way along z from where the car stands to `to`, forward.
std::vector<Kit::PathPose> Straight(const Kit::VehicleController& car, float to) {
    std::vector<Kit::PathPose> path;
    const Vec3 at = car.GetTransform().Position();
    for (float z = at.z; z <= to + 1e-3f; z += 0.05f) path.push_back({{at.x, z}, 0, false, 2});
    return path;
}

}  // namespace

// A way that ends short of the bay: the car stops there and the planner is asked again from
// where it stands; a planner without a way makes the autopilot give up with its reason.
TEST(Autopilot, AsksThePlannerAgainWhereTheWayEndsOutsideTheBay) {
    {
        Level l;
        l.h.scene().CreateObject("Bridge").Add<KeyBridge>().car = l.controller;
        l.h.Frames(30);
        int asked = 0;
        Kit::Autopilot pilot(l.h.scene(), [&](std::string&) { return Straight(*l.controller, ++asked == 1 ? 4.f : 10.f); });
        ASSERT_TRUE(pilot.Ready()) << pilot.Problem();
        Kit::Autopilot::State state = Kit::Autopilot::State::Driving;
        l.h.FramesUntil([&] { return (state = pilot.Step()) != Kit::Autopilot::State::Driving; }, 60 * 60);
        EXPECT_EQ(state, Kit::Autopilot::State::Parked) << pilot.Problem();
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(pilot.Replans(), 1);
        EXPECT_EQ(l.level->Touches(), 0);
    }
    Level none;
    Kit::Autopilot nowhere(none.h.scene(), [](std::string& why) {
        why = "no way in";
        return std::vector<Kit::PathPose>{};
    });
    EXPECT_FALSE(nowhere.Ready());
    EXPECT_EQ(nowhere.Problem(), "no way in");
}

TEST(Autopilot, NeedsALevelWithARouteAndACar) {
    Harness h;
    h.Build([](Scene& s) { s.CreateObject("Level").Add<ParkingLevel>(); });
    Kit::Autopilot pilot(h.scene());
    EXPECT_FALSE(pilot.Ready());
    EXPECT_EQ(pilot.Step(), Kit::Autopilot::State::Failed);
    EXPECT_EQ(pilot.Problem(), "no career level with a route is shown");
}

// A level may want the car parked forwards, in reverse (the bay's heading is the way in) or
// facing a heading, each within a tolerance.
TEST(ParkingLevel, ALevelThatWantsAFacingFinishesOnlyWithItAndNamesItWhenTheClockRunsOut) {
    struct Case {
        Kit::Facing wanted;
        float carHeading;  // degrees; the bay's heading is 0
        bool finishes;
        const char* cause;  // when the clock runs out instead
        float turn = 0, tolerance = 30;  // the heading wanted, from the bay's; how far off
    };
    using Kit::Facing;
    const std::vector<Case> cases{
        {Facing::Any, 0, true, ""},         {Facing::Any, 180, true, ""},
        {Facing::Forward, 0, true, ""},     {Facing::Forward, 180, false, "Park forwards"},
        {Facing::Reverse, 180, true, ""},   {Facing::Reverse, 0, false, "Park in reverse"},
        {Facing::Reverse, 172, true, ""},   {Facing::Forward, 8, true, ""},
        {Facing::Forward, 8, false, "Park forwards", 0, 5},
        {Facing::Reverse, -175, true, "", 0, 10},
        // A square bay lets the car stand across it: the level names the heading.
        {Facing::Heading, 90, true, "", 90},  {Facing::Heading, -90, false, "Park facing east", 90},
        {Facing::Heading, 0, false, "Park facing east", 90},  {Facing::Heading, -95, true, "", -90},
        {Facing::Heading, 135, false, "Park facing south-west", -135, 20},
    };
    for (const Case& c : cases) {
        Level l({0, 0.9f, 10}, 3);
        l.level->baySize = {5.4f, 5.4f};
        l.level->facing = c.wanted;
        l.level->facingTurn = c.turn;
        l.level->facingTolerance = c.tolerance;
        l.car->GetTransform().SetEulerAngles({0, c.carHeading, 0});
        l.h.AdvanceGame(1.5);
        const std::string name = std::to_string(static_cast<int>(c.wanted)) + " at " + std::to_string(c.carHeading);
        EXPECT_EQ(l.level->State() == ParkingLevel::Outcome::Finished, c.finishes) << name;
        if (c.finishes) continue;
        EXPECT_TRUE(l.level->StoodFacingWrong()) << name;
        EXPECT_TRUE(l.level->StandsFacingWrong()) << name;
        l.h.AdvanceGame(2);
        ASSERT_EQ(l.level->State(), ParkingLevel::Outcome::Failed) << name;
        EXPECT_EQ(l.level->Cause(), Kit::FailCause::Facing) << name;
        EXPECT_EQ(l.h.scene().FindAnyByName("FailedCauseLabel")->Get<UiText>()->text, c.cause) << name;
    }
}

// A level's payout: the three-star reward, and a share of it for fewer stars.
TEST(ParkingLevel, TheRewardIsScaledByTheStars) {
    struct Case {
        int reward, touches, paid;
    };
    for (const Case& c : {Case{400, 0, 400}, Case{400, 1, 300}, Case{400, 2, 200}, Case{400, 3, 100},
                          Case{0, 0, 0}, Case{-50, 0, 0}}) {
        Level l({0, 0.9f, 10});
        l.level->reward = c.reward;
        l.level->stillSeconds = 2.5f;  // time for the touches before it parks
        l.h.Frames(1);
        for (int i = 0; i < c.touches; ++i) {
            l.level->Touch(*l.wall);
            l.h.AdvanceGame(0.5);
        }
        l.h.AdvanceGame(3);
        ASSERT_EQ(l.level->State(), ParkingLevel::Outcome::Finished) << c.reward << " " << c.touches;
        EXPECT_EQ(Kit::Wallet::Balance(), c.paid) << c.reward << " " << c.touches;
    }
}
