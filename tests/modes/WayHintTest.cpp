// The career level's hint: the way in drawn on the ground for five seconds, "No way in from
// here" where there is none, and a finish with a hint noted beside stars it left as they were.
#include <gtest/gtest.h>

#include "planner/LevelProblem.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiText.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/ParkingLevel.h"
#include "scenes/modes/WayHint.h"
#include "scenes/game/Registry.h"
#include "support/PlayFixture.h"
#include "support/ShippedContent.h"
#include "testing/Harness.h"

using namespace Engine;
using Ravelo::Scenes::WayHint;

namespace {

class Hint : public ::testing::Test {
protected:
    void SetUp() override {
        h.prefs().WriteText("CurrentScene", "Levels");
        h.prefs().WriteInt("LevelID", 0);
        Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
        if (ResourceFolders::Load(PlayTest::CarFolder).empty()) PlayTest::AddCars(2);
        h.runtime().Start("City");
        h.Frames(30);
        hint = h.scene().FindFirst<WayHint>();
        ASSERT_NE(hint, nullptr);
    }
    void PressH() {
        Input::FeedKey(Key::H, true);
        h.Frames(1);
        Input::FeedKey(Key::H, false);
        h.Frames(1);
    }
    bool Park() {
        Kit::Autopilot pilot(h.scene(), Planner::LevelPlanner(h.scene()));
        return pilot.Ready() && h.FramesUntil([&] { return pilot.Step() != Kit::Autopilot::State::Driving; }, 60 * 60);
    }
    SceneObject* Note() { return h.scene().FindAnyByName("FinishHintNote"); }

    Harness h;
    WayHint* hint = nullptr;
};

}  // namespace

// The pad's X button asks for the way as the key does.
TEST_F(Hint, ThePadsXButtonDrawsTheWayToo) {
    Pad::FeedConnected(true, "test pad");
    Pad::FeedButton(PadButton::X, true);
    h.Frames(1);
    Pad::FeedButton(PadButton::X, false);
    h.Frames(1);
    EXPECT_TRUE(hint->Showing());
    Pad::FeedConnected(false);
}

TEST_F(Hint, TheKeyDrawsTheWayForFiveSecondsAndTheFinishSaysSoBesideTheSameStars) {
    PressH();
    ASSERT_TRUE(hint->Showing());
    EXPECT_GE(hint->DrawnRuns(), 1);
    EXPECT_NE(h.scene().FindByName("WayHintPath"), nullptr);
    EXPECT_FALSE(h.scene().FindAnyByName("HintMessage")->IsShown());
    EXPECT_EQ(h.prefs().ReadInt("HintUsed0"), 1);
    h.AdvanceGame(5.1);
    EXPECT_FALSE(hint->Showing());
    EXPECT_EQ(h.scene().FindByName("WayHintPath"), nullptr);

    ASSERT_TRUE(Park());
    h.Frames(2);
    ASSERT_NE(Note(), nullptr);
    EXPECT_TRUE(Note()->IsShown());
    EXPECT_EQ(Note()->Get<UiText>()->text, "with a hint");
    EXPECT_EQ(h.prefs().ReadInt("Star0"), 3) << "the hint leaves the stars to the rules";
}

TEST_F(Hint, AFinishWithoutItSaysNothing) {
    ASSERT_TRUE(Park());
    h.Frames(2);
    EXPECT_FALSE(Note()->IsShown());
    EXPECT_FALSE(h.prefs().Exists("HintUsed0"));
}

// A car inside the level's wall has no way in: the hint says so, and draws nothing.
TEST_F(Hint, ACarWithNoWayInIsToldSo) {
    auto* level = h.scene().FindFirst<Kit::ParkingLevel>();
    SceneObject* wall = nullptr;
    for (auto* child : level->GetTransform().Children())
        if (child->Owner().Name() == "Wall") wall = &child->Owner();
    ASSERT_NE(wall, nullptr);
    PlayTest::MoveBody(h, PlayTest::Car(h.scene())->Owner(), wall->GetTransform().Position());
    hint->Show();
    h.Frames(1);
    EXPECT_TRUE(hint->Showing());
    EXPECT_EQ(hint->DrawnRuns(), 0);
    EXPECT_TRUE(h.scene().FindAnyByName("HintMessage")->IsShown());
    EXPECT_EQ(hint->message->text, "No way in from here");
    h.AdvanceGame(5.1);
    EXPECT_FALSE(h.scene().FindAnyByName("HintMessage")->IsShown());
}
