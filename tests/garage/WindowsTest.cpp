// The garage UI channel's windows: the play button, the race-type window with the career
// progress, the selection canvas and the main camera switch.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "garage/CanvasSelection.h"
#include "garage/MainCamera.h"
#include "garage/MenuUIEvents.h"
#include "garage/TypeOfRaceWindow.h"
#include "platform/engine/UiText.h"

using namespace Engine;
using namespace Ravelo::Menu;

namespace {

// The play button, race-type window and a bare levels object, without the garage's cars, so
// ownership is only simulated by raising events.
struct Windows {
    Ref<SceneObject> play, race, levels;
    Ref<TypeOfRaceWindow> raceWindow;
    Ref<UiText> progress;

    void Build(Scene& s) {
        auto& p = s.CreateObject("PlayButton");
        p.Add<UiButton>();
        p.Add<PlayButton>();
        play = p;
        auto& r = s.CreateObject("TypeOfRaceWindow");
        raceWindow = r.Add<TypeOfRaceWindow>();
        progress = s.CreateObject("Progress", &r).Add<UiText>();
        raceWindow->_levelsProgress = progress;
        // The total behind the progress label, and the most levels the count can reach.
        raceWindow->_levelCount = 10;
        race = r;
        // A stand-in levels window that follows its two events.
        levels = s.CreateObject("LevelsWindow");
    }
};

struct LevelsStandIn {
    Ref<SceneObject> o;
    void Show() { o->Show(); }
    void Hide() { o->Hide(); }
};

}  // namespace

// The steps run in order in one scene, each starting from what the last one left. Hiding and
// showing alternate, so a missed event is seen as a button in the wrong state.
TEST(PlayButton, FollowsEverySelectionAndRaceTypeEvent) {
    Harness h;
    Windows w;
    h.Build([&](Scene& s) { w.Build(s); });
    h.Frames(1);
    ASSERT_TRUE(w.play->IsShown());
    ASSERT_FALSE(w.race->IsShown());

    struct Step {
        const char* name;
        // Plain pointers to the static send functions, so a row can name the event it raises.
        void (*raise)();
        bool play;
    };
    const std::vector<Step> steps{
        {"not owned", &MenuUIEvents::SendOnChoosingCar, false},
        {"owned", &MenuUIEvents::SendOnEndChoosingCar, true},
        {"special car", &MenuUIEvents::SendOnChoosingSpecialCar, false},
        {"special car ends", &MenuUIEvents::SendOnEndChoosingSpecialCar, true},
        {"race type opens", &MenuUIEvents::SendTypeOfRaceButtonClicked, false},
        {"race type cancelled", &MenuUIEvents::SendCancelTypeOfRaceButtonClicked, true},
    };
    for (const auto& s : steps) {
        s.raise();
        EXPECT_EQ(w.play->IsShown(), s.play) << s.name;
    }
}

TEST(TypeOfRaceWindow, OpensFromPlayAndTheCareerChoiceLeavesOnlyTheLevelsWindow) {
    Harness h;
    Windows w;
    LevelsStandIn levels;
    h.Build([&](Scene& s) { w.Build(s); });
    // The object exists only once the scene is built, so it is handed over here, before the
    // handler can be called.
    levels.o = w.levels;
    // Hidden first, so that finding it shown later can only come from the event.
    levels.o->Hide();
    MenuUIEvents::OnLevelsWindowButtonClicked.Subscribe<&LevelsStandIn::Show>(&levels);
    h.Frames(1);

    w.play->Get<PlayButton>()->ShowTypeOfRace();
    EXPECT_FALSE(w.play->IsShown());
    EXPECT_TRUE(w.race->IsShown());

    // The cancel raise hides the window, whose disabling raises the cancel again inside it.
    w.raceWindow->ShowLevelsWindow();
    // The career choice swaps the race window for the levels window, and the cancel it raises also
    // brings the play button back underneath.
    EXPECT_TRUE(w.levels->IsShown());
    EXPECT_FALSE(w.race->IsShown());
    EXPECT_TRUE(w.play->IsShown());

    // Closing the window by hand shows the play button too.
    w.play->Get<PlayButton>()->ShowTypeOfRace();
    // No cancel event is sent by the test here: the window raises it itself as it closes, and that
    // shows the play button.
    w.raceWindow->DisablePopUp();
    EXPECT_FALSE(w.race->IsShown());
    EXPECT_TRUE(w.play->IsShown());
    MenuUIEvents::OnLevelsWindowButtonClicked.Unsubscribe<&LevelsStandIn::Show>(&levels);
}

// A stored count no refresh writes shows as none done until the refresh puts it right.
TEST(TypeOfRaceWindow, AStoredCountOutOfRangeReadsAsTheDefault) {
    // The stored number is one more than the levels completed, so with ten levels it runs from 1
    // to 11: 5 reads as 4 done and 11 as all ten. Zero would give -1 and 12 would give 11 of 10,
    // so both fall back to the default, as do the two extremes.
    const std::pair<int, const char*> rows[] = {
        {std::numeric_limits<int>::min(), "0/10"}, {0, "0/10"}, {12, "0/10"}, {std::numeric_limits<int>::max(), "0/10"},
        {5, "4/10"}, {11, "10/10"}};
    for (auto [stored, shown] : rows) {
        SCOPED_TRACE(stored);
        Harness h;
        h.prefs().WriteInt("LevelsInProgress", stored);
        Windows w;
        h.Build([&](Scene& s) { w.Build(s); });
        // Read before any frame has run, since the refresh would replace the stored number and
        // hide how it was first read.
        EXPECT_EQ(w.progress->text, shown);
    }
}

TEST(TypeOfRaceWindow, CareerProgressCountsConsecutiveCompletedLevels) {
    struct Row {
        const char* name;
        std::vector<int> completed;
        int stored;                // "LevelsInProgress" after the first refresh
        std::string shownOnOpen;   // the label when the player opens the window
    };
    // Counting starts at key 0 and stops at the first one missing. With keys 0, 1 and 3, two
    // levels count, so 3 is stored and "2/10" shown; key 3 adds nothing. With key 0 missing,
    // nothing counts, however many follow.
    const std::vector<Row> rows{
        {"empty store", {}, 1, "0/10"},
        {"levels 1 to 4", {0, 1, 2, 3}, 5, "4/10"},
        {"a gap stops the count", {0, 1, 3}, 3, "2/10"},
        {"level 1 missing", {1, 2}, 1, "0/10"},
        {"all ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11, "10/10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        for (int k : row.completed) h.prefs().WriteInt("Completed" + std::to_string(k), 1);
        Windows w;
        h.Build([&](Scene& s) { w.Build(s); });
        h.Frames(1);
        // The refresh stores its result within the first frame, even for an empty store, where it
        // writes 1.
        EXPECT_EQ(h.prefs().ReadInt("LevelsInProgress"), row.stored);
        MenuUIEvents::SendTypeOfRaceButtonClicked();
        EXPECT_EQ(w.progress->text, row.shownOnOpen);
        // The getter gives completed levels, one less than the stored number.
        EXPECT_EQ(w.raceWindow->GetLevelsProgress(), row.stored - 1);
    }
}

TEST(CanvasSelection, HidesWhenCreatedFollowsItsEventsAndLeavesNoHandlerWhenDestroyed) {
    Harness h;
    Ref<SceneObject> canvas;
    h.Build([&](Scene& s) {
        auto& o = s.CreateObject("Canvas");
        o.Add<CanvasSelection>();
        canvas = o;
    });
    // No frame has run yet, so the canvas must hide as it is created.
    EXPECT_FALSE(canvas->IsShown());
    MenuUIEvents::SendShowCanvasSelection();
    EXPECT_TRUE(canvas->IsShown());
    MenuUIEvents::SendCancelCanvasSelectionButtonClicked();
    EXPECT_FALSE(canvas->IsShown());
    // Two different events open the canvas, and one closes it, so all three are tried.
    MenuUIEvents::SendCanvasSelectionButtonClicked();
    EXPECT_TRUE(canvas->IsShown());

    h.scene().Destroy(*canvas);
    // A frame passes after the destroy call before the handlers are counted. The channels are
    // static, so a handler left behind would point at a component that is gone.
    h.Frames(1);
    EXPECT_EQ(MenuUIEvents::OnShowCanvasSelection.Count(), 0u);
    EXPECT_EQ(MenuUIEvents::OnCanvasSelectionButtonClicked.Count(), 0u);
    EXPECT_EQ(MenuUIEvents::OnCancelCanvasSelectionButtonClicked.Count(), 0u);
}

TEST(MainCamera, HideMainCameraHidesTheCameraObject) {
    Harness h;
    Ref<SceneObject> camera;
    h.Build([&](Scene& s) {
        auto& o = s.CreateObject("Main Camera");
        o.Add<MainCamera>();
        camera = o;
    });
    // The camera responds during the send, so no frame is needed before the check.
    MenuUIEvents::SendHideMainCamera();
    EXPECT_FALSE(camera->IsShown());
}

// The inner block ends the harness, and its scene with it, before the check. The list of
// subscribers is static and can still be read afterwards, and it must be empty for both the garage
// and the windows.
TEST(GarageWindows, NoHandlerOutlivesTheScene) {
    {
        Harness h;
        GarageTest::Garage g;
        Windows w;
        h.Build([&](Scene& s) {
            g.Build(s, 3);
            w.Build(s);
        });
        h.Frames(2);
    }
    EXPECT_TRUE(Harness::SubscribedInstances().empty());
}
