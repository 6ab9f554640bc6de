// The play scene as the game builds it: the mode's objects, the car, the controls that drive it,
// the cameras, the leave window and the settings.
#include <gtest/gtest.h>

#include "controls/CameraShake.h"
#include "controls/InputSystem.h"
#include "controls/SmoothFollow.h"
#include "level/GameplayEvents.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Gamepad.h"
#include "planner/LevelProblem.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/CameraCycler.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/TouchEvents.h"
#include "testing/Harness.h"
#include "support/ShippedContent.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/rig/SunShafts.h"
#include "scenes/play/CityObjects.h"
#include "scenes/modes/DrivingControls.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "support/PlayFixture.h"

using namespace Engine;
namespace Objects = Ravelo::Scenes::Objects;

namespace {

class City : public ::testing::Test {
protected:
    void Load(const char* mode, int controlType = 0, int level = 0) {
        h.prefs().WriteText("CurrentScene", mode);
        h.prefs().WriteInt("LevelID", level);
        h.prefs().WriteInt("ControlType", controlType);
        Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
        if (ResourceFolders::Load(PlayTest::CarFolder).empty()) PlayTest::AddCars(2);
        h.runtime().Start("City");
        h.Frames(2);
    }
    SceneObject& Find(const char* name) { return PlayTest::Named(h, name); }
    void Tap(const char* name) { Find(name).Get<UiButton>()->Click(); }
    // Holds the pointer down on a control for a number of frames, then lets go.
    void Press(const char* name, bool down) {
        Input::SetScreenSize({CanvasWidth, CanvasHeight});
        Input::FeedPointer(Find(name).Get<UiRect>()->rect.Center());
        Input::FeedButton(down);
        h.Frames(1);
    }
    Kit::VehicleController* Car() { return PlayTest::Car(h.scene()); }

    Harness h;
};

}  // namespace

TEST_F(City, CareerSpawnsTheCarThatTheBridgeAndTheChaseCameraFollow) {
    Load("Levels");
    EXPECT_TRUE(Find(Objects::Career).IsShown());
    ASSERT_NE(Car(), nullptr);
    auto* bridge = Find(Objects::InputBridge).Get<Ravelo::Controls::InputSystem>();
    EXPECT_EQ(bridge->controller.Get(), Car());
    // The wheel layout (0): on-screen controls, and the keys drive too.
    EXPECT_EQ(bridge->controllType, Kit::InputType::Mobile);
    EXPECT_TRUE(bridge->keysToo);
    EXPECT_FALSE(Find(Objects::ArrowKeys).IsShown());
    EXPECT_TRUE(Find(Objects::MainCamera).Get<Ravelo::Controls::SmoothFollow>()->InitialRotationSet());
    EXPECT_EQ(Find(Objects::LevelLabel).Get<UiText>()->text, "Level 1");

    Input::FeedAxis("Vertical", 1);
    h.Frames(1);
    EXPECT_EQ(Car()->Throttle(), 1);
}

TEST_F(City, CareerShowsTheStoredLevelWithTheCarAtItsSpawnPoint) {
    Load("Levels", 0, 3);
    auto& levels = Find(Objects::LevelContainer).GetTransform();
    ASSERT_EQ(levels.ChildCount(), 10u);
    for (std::size_t i = 0; i < levels.ChildCount(); ++i) EXPECT_EQ(levels.Child(i).Owner().IsShown(), i == 3) << i;
    Vec3 spawn = levels.Child(3).Child(0).Position();
    Vec3 at = Car()->GetTransform().Position();
    EXPECT_NEAR(at.x, spawn.x, 0.05f);
    EXPECT_NEAR(at.z, spawn.z, 0.05f);
    EXPECT_EQ(Find(Objects::LevelLabel).Get<UiText>()->text, "Level 4");
    EXPECT_EQ(Find(Objects::TouchesLabel).Get<UiText>()->text, "Touches 0/3");
}

// The car stands still until the level's clock runs out: the kit fails the level and the failed
// window blames the clock.
TEST_F(City, ALevelWhoseClockRanOutShowsTheFailedWindowBlamingTheClock) {
    Load("Levels");
    auto& failed = Find("KitFailedWindow");
    ASSERT_TRUE(h.FramesUntil([&] { return failed.IsShown(); }, 60 * 200));
    h.Frames(1);
    EXPECT_EQ(Find(Objects::TimeLeftLabel).Get<UiText>()->text, "0:00");
    EXPECT_EQ(Find(Objects::FailedTimeLabel).Get<UiText>()->text, "0:00");
    EXPECT_EQ(Find(Objects::FailedTimeLabel).Get<UiText>()->color, Red);
    EXPECT_EQ(Find(Objects::FailedTimeFrame).Get<UiImage>()->color, Red);
    EXPECT_NE(Find(Objects::FailedTouchFrame).Get<UiImage>()->color, Red);
}

// At the finish the HUD's time left and the finish window's read the same whole seconds.
TEST_F(City, TheHudAndTheFinishWindowAgreeOnTheTimeLeft) {
    Load("Levels");
    Kit::Autopilot pilot(h.scene(), Planner::LevelPlanner(h.scene()));
    ASSERT_TRUE(pilot.Ready()) << pilot.Problem();
    auto& finish = Find("KitFinishWindow");
    ASSERT_TRUE(h.FramesUntil([&] {
        pilot.Step();
        return finish.IsShown();
    }, 60 * 60));
    h.Frames(1);
    const std::string hud = Find(Objects::TimeLeftLabel).Get<UiText>()->text;
    EXPECT_EQ(Find("FinishTimeLabel").Get<UiText>()->text, "Time left " + hud);
    EXPECT_GT(AudioSource::PlayedCount("finish"), 0);
}

TEST_F(City, ACarDrivenOffTheWorldFallsIntoTheDeathZone) {
    struct Counter {
        int entries = 0;
        void Count() { ++entries; }
    } counter;
    Load("City");
    Ravelo::Game::GameplayEvents::OnDeathZoneEnter.Subscribe<&Counter::Count>(&counter);
    Car()->Owner().Get<Body>()->MoveTo({300, 1, 0}, Quat(1, 0, 0, 0));
    EXPECT_TRUE(h.FramesUntil([&] { return counter.entries > 0; }, 240));
    Ravelo::Game::GameplayEvents::OnDeathZoneEnter.Unsubscribe<&Counter::Count>(&counter);
    EXPECT_EQ(counter.entries, 1);
}

TEST_F(City, TheArrowLayoutDrivesTheCarWhileItsControlsAreHeld) {
    Load("Levels", 1);
    ASSERT_TRUE(Find(Objects::ArrowKeys).IsShown());
    Press(Objects::GasButton, true);
    h.Frames(1);
    EXPECT_EQ(Car()->Throttle(), 1);
    Press(Objects::GasButton, false);
    h.Frames(1);
    EXPECT_EQ(Car()->Throttle(), 0);

    Press(Objects::LeftButton, true);
    h.Frames(1);
    EXPECT_EQ(Car()->Steer(), -1);
    Press(Objects::LeftButton, false);
    Press(Objects::HandbrakeButton, true);
    h.Frames(1);
    EXPECT_EQ(Car()->Steer(), 0);
    EXPECT_TRUE(Car()->Handbrake());
    Press(Objects::HandbrakeButton, false);
    h.Frames(1);
    EXPECT_FALSE(Car()->Handbrake());
}

TEST_F(City, FreeDriveHidesTheCareerAndStartsAtItsOwnSpawnPoint) {
    Load("City");
    EXPECT_FALSE(Find(Objects::Career).IsShown());
    ASSERT_NE(Car(), nullptr);
    Vec3 at = Car()->GetTransform().Position();
    Vec3 spawn = Find(Objects::FreeDriveSpawn).GetTransform().Position();
    EXPECT_NEAR(at.x, spawn.x, 0.01f);
    EXPECT_NEAR(at.z, spawn.z, 0.01f);
}

TEST_F(City, PauseOpensTheLeaveWindowWhoseConfirmGoesToTheGarage) {
    Load("Levels");
    auto& window = Find(Objects::LeaveWindow);
    EXPECT_FALSE(window.IsShown());
    Tap(Objects::PauseButton);
    EXPECT_TRUE(window.IsShown());
    Tap(Objects::LeaveCancelButton);
    EXPECT_FALSE(window.IsShown());
    Tap(Objects::PauseButton);
    Tap(Objects::LeaveConfirmButton);
    EXPECT_TRUE(h.FramesUntil([&] { return h.runtime().ActiveSceneName() == "Garage"; }, 180));
}

// Paused at speed, "Drive on" gives the car back as it was: the speed a frame later is the
// speed it was paused at, in the career and in free drive.
TEST_F(City, ThePauseHoldsTheCarAndDriveOnResumesAtItsSpeed) {
    for (const char* mode : {"Levels", "City"}) {
        for (float kmh : {7.f, 12.f, 22.f}) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(kmh));
            Load(mode);
            ASSERT_NE(Car(), nullptr);
            ASSERT_TRUE(h.FramesUntil([&] {
                Input::FeedAxis("Vertical", 1);
                return Car()->ForwardSpeed() >= kmh / 3.6f;
            }, 600));
            Input::FeedAxis("Vertical", 0);
            const float speed = Car()->ForwardSpeed();
            const Vec3 at = Car()->GetTransform().Position();
            Tap(Objects::PauseButton);
            h.AdvanceGame(3);
            EXPECT_LT(glm::length(Car()->GetTransform().Position() - at), 0.5f) << "it stands while paused";
            Tap(Objects::LeaveCancelButton);
            h.Frames(1);
            EXPECT_NEAR(Car()->ForwardSpeed(), speed, 0.15f);
            EXPECT_GE(Car()->Gear(), 1);
        }
    }
}

// A touch throws sparks at its point and shakes the camera, in both modes; the leave window
// holds the shake where it is, and cancelling lets it die away.
TEST_F(City, ATouchSparksAndShakesTheCameraAndThePauseHoldsTheShake) {
    Load("Levels");
    auto* shake = h.scene().FindFirst<Ravelo::Controls::CameraShake>();
    ASSERT_NE(shake, nullptr);
    const Vec3 at = Car()->GetTransform().Position() + Vec3(0, 0.5f, 2);
    Kit::TouchEvents::SendTouch(at);
    h.Frames(1);
    auto* sparks = h.scene().FindByName("TouchSparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->GetTransform().Position(), at);
    EXPECT_TRUE(shake->IsShaking());
    Tap(Objects::PauseButton);
    h.Frames(60);
    EXPECT_TRUE(shake->IsShaking()) << "held in the pause";
    Tap(Objects::LeaveCancelButton);
    h.Frames(30);
    EXPECT_FALSE(shake->IsShaking());
}

TEST_F(City, ATouchInFreeDriveSparksToo) {
    Load("City");
    Kit::TouchEvents::SendTouch(Car()->GetTransform().Position());
    h.Frames(1);
    EXPECT_NE(h.scene().FindByName("TouchSparks"), nullptr);
    EXPECT_TRUE(h.scene().FindFirst<Ravelo::Controls::CameraShake>()->IsShaking());
}

TEST_F(City, TheCameraButtonStepsFromTheChaseCameraThroughTheOthers) {
    Load("Levels");
    const char* order[] = {Objects::BumperCamera, Objects::TopCamera, Objects::MainCamera};
    for (const char* shown : order) {
        Tap(Objects::CameraButton);
        h.Frames(1);
        for (const char* cam : order) EXPECT_EQ(Find(cam).IsShown(), cam == shown) << cam;
    }
}

TEST_F(City, TheStoredSettingsReachTheSoundAndTheChaseCamera) {
    h.prefs().WriteInt("AmbientSound", 3);
    h.prefs().WriteInt("Shaft", 3);
    Load("Levels");
    EXPECT_TRUE(Find(Objects::AmbientSound).Get<AudioSource>()->IsPlaying());
    EXPECT_TRUE(Find(Objects::MainCamera).Get<Rig::SunShafts>()->IsEnabled());
}

// The wheel layout with two fingers at once: the wheel turned right and the gas held drive the
// car forward on a curve to the right.
TEST_F(City, TheWheelAndAPedalUnderTwoFingersDriveACurve) {
    Load("Levels", 0);
    ASSERT_TRUE(Find(Objects::WheelControls).IsShown());
    EXPECT_FALSE(Find(Objects::ArrowKeys).IsShown());
    Input::SetScreenSize({CanvasWidth, CanvasHeight});
    const Vec2 c = Ravelo::Scenes::WheelRect.Center();
    const float r = Ravelo::Scenes::WheelRect.w / 2 - 20;
    Input::FeedTouch(1, TouchPhase::Down, {c.x, c.y + r});  // the top of the rim
    h.Frames(1);
    Input::FeedTouch(1, TouchPhase::Move, {c.x + r, c.y});  // a quarter turn clockwise
    Input::FeedTouch(2, TouchPhase::Down, Ravelo::Scenes::GasPedalRect.Center());
    const Vec3 start = Car()->GetTransform().Position();
    const Vec3 aheadBefore = Car()->GetTransform().Forward();
    h.Frames(90);
    EXPECT_EQ(Car()->Throttle(), 1);
    EXPECT_FLOAT_EQ(Car()->Steer(), 1);
    const Vec3 moved = Car()->GetTransform().Position() - start;
    const Vec3 ahead = Car()->GetTransform().Forward();
    EXPECT_GT(glm::dot(moved, aheadBefore), 1) << "it went forward";
    EXPECT_GT(glm::cross(aheadBefore, ahead).y, 0.05f) << "turning (clockwise seen from above)";

    Input::FeedTouch(2, TouchPhase::Up, Ravelo::Scenes::GasPedalRect.Center());
    Input::FeedTouch(1, TouchPhase::Up, {c.x + r, c.y});
    h.Frames(20);
    EXPECT_EQ(Car()->Throttle(), 0);
    EXPECT_EQ(Car()->Steer(), 0) << "the wheel sprang back";
}

// A stored layout outside 0, 1 and 3 plays with the keys, the wheel and the arrows hidden.
TEST_F(City, AnUnknownLayoutPlaysWithTheKeysAndNoOnScreenControls) {
    Load("Levels", 2);
    EXPECT_FALSE(Find(Objects::WheelControls).IsShown());
    EXPECT_FALSE(Find(Objects::ArrowKeys).IsShown());
    EXPECT_EQ(Find(Objects::InputBridge).Get<Ravelo::Controls::InputSystem>()->controllType, Kit::InputType::Keyboard);
    Input::FeedKey(Key::W, true);
    h.Frames(2);
    EXPECT_EQ(Car()->Throttle(), 1);
}

// The pad's buttons in the play scene: A holds the handbrake, Y steps the cameras, Start opens
// the leave window and B closes it.
TEST_F(City, ThePadsButtonsDriveTheCarAndWorkTheWindows) {
    Load("Levels", 3);
    Pad::FeedConnected(true, "test pad");
    auto press = [&](PadButton b) {
        Pad::FeedButton(b, true);
        h.Frames(1);
    };
    auto release = [&](PadButton b) {
        Pad::FeedButton(b, false);
        h.Frames(1);
    };
    press(PadButton::A);
    h.Frames(1);
    EXPECT_TRUE(Car()->Handbrake());
    release(PadButton::A);
    h.Frames(1);
    EXPECT_FALSE(Car()->Handbrake());
    press(PadButton::Y);
    release(PadButton::Y);
    EXPECT_TRUE(Find(Objects::BumperCamera).IsShown());
    press(PadButton::Start);
    release(PadButton::Start);
    EXPECT_TRUE(Find(Objects::LeaveWindow).IsShown());
    press(PadButton::B);
    release(PadButton::B);
    EXPECT_FALSE(Find(Objects::LeaveWindow).IsShown());
    Pad::FeedConnected(false);
}

// A pad pulled out while its trigger and stick are held leaves the car with no input.
TEST_F(City, APadPulledOutMidDriveLetsGoOfTheCar) {
    Load("Levels", 0);
    Pad::FeedConnected(true, "test pad");
    Pad::FeedAxis(PadAxis::RightTrigger, 1);
    Pad::FeedAxis(PadAxis::LeftX, -1);
    h.Frames(30);
    EXPECT_EQ(Car()->Throttle(), 1);
    EXPECT_FLOAT_EQ(Car()->Steer(), -1);
    Pad::FeedConnected(false);
    h.Frames(2);
    EXPECT_EQ(Car()->Throttle(), 0);
    EXPECT_EQ(Car()->Steer(), 0);
    EXPECT_EQ(Input::Axis("Vertical"), 0);
}

// A touch the level counts rumbles the pad, once.
TEST_F(City, ATouchOfTheLevelRumblesThePad) {
    Load("Levels", 3);
    Pad::FeedConnected(true, "test pad");
    h.Frames(1);
    auto* level = h.scene().FindFirst<Kit::ParkingLevel>();
    ASSERT_NE(level, nullptr);
    float strength = 0, seconds = 0;
    EXPECT_FALSE(Pad::TakeRumble(strength, seconds));
    auto& wall = h.scene().CreateObject("TestWall");
    level->Touch(wall);
    h.Frames(2);
    ASSERT_EQ(level->Touches(), 1);
    ASSERT_TRUE(Pad::TakeRumble(strength, seconds));
    EXPECT_GT(strength, 0);
    EXPECT_GT(seconds, 0);
    h.Frames(2);
    EXPECT_FALSE(Pad::TakeRumble(strength, seconds)) << "one rumble for one touch";
    Pad::FeedConnected(false);
}

// A level whose bay lies out of every camera's view (here moved 300 m to the side of where the
// car starts) still plays, and the edge arrow and the marker point the way.
TEST_F(City, ABayOutOfEveryCamerasViewStillPlaysAndTheEdgeArrowShows) {
    Load("Levels");
    auto* level = h.scene().FindFirst<Kit::ParkingLevel>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->bay);
    EXPECT_FALSE(Find(Objects::BayArrow).IsShown()) << "level 1's bay starts in view";
    bool marked = false;
    for (auto* child : level->bay->GetTransform().Children()) marked |= child->Owner().Name() == "BayMarker";
    EXPECT_TRUE(marked) << "the bay carries its marker";

    const Vec3 car = Car()->GetTransform().Position();
    level->bay->GetTransform().SetPosition(car + Car()->GetTransform().Rotation() * Vec3(300, 0, 0));
    h.Frames(3);
    EXPECT_TRUE(Find(Objects::BayArrow).IsShown());
    // Its dark rim shows with it, the same arrow.
    int rim = 0;
    for (auto* image : h.scene().FindAll<UiImage>(true))
        if (image->Owner().Name() == Objects::BayArrowRim) {
            ++rim;
            EXPECT_TRUE(image->Owner().IsShown());
            EXPECT_EQ(image->sprite, Find(Objects::BayArrow).Get<UiImage>()->sprite);
        }
    EXPECT_GT(rim, 0);
    EXPECT_EQ(level->State(), Kit::ParkingLevel::Outcome::Driving);
    const float before = level->TimeLeft();
    h.Frames(60);
    EXPECT_LT(level->TimeLeft(), before) << "the clock runs";
    EXPECT_TRUE(Find(Objects::BayArrow).IsShown());
}

// The first level's hint names the chosen layout and stays until the car's first input.
TEST_F(City, TheFirstLevelsHintNamesTheLayoutAndStaysUntilTheFirstInput) {
    Load("Levels", 1);
    auto& hint = Find(Objects::DrivingHint);
    h.Frames(60 * 15);
    ASSERT_TRUE(hint.IsShown()) << "no input yet, however long";
    EXPECT_EQ(hint.GetInTree<UiText>()->text, "Hold the arrows to steer   Gas and Brake to drive");
    Input::FeedKey(Key::W, true);
    h.Frames(3);
    Input::FeedKey(Key::W, false);
    EXPECT_FALSE(hint.IsShown());
}

// Stepping the camera is an input too: the next view may frame the car under the hint.
TEST_F(City, TheFirstLevelsHintGoesWhenTheCameraIsStepped) {
    Load("Levels", 1);
    auto& hint = Find(Objects::DrivingHint);
    h.Frames(3);
    ASSERT_TRUE(hint.IsShown());
    h.scene().FindFirst<Kit::CameraCycler>()->Next();
    h.Frames(1);
    EXPECT_FALSE(hint.IsShown());
}
