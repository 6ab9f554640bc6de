// The levels window's buttons: the state each derives from the completion keys, its stars,
// number and look, and what a tap does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/SceneEvents.h"
#include "garage/LevelGUI.h"
#include "garage/LevelsWindow.h"
#include "garage/MenuUIEvents.h"
#include "testing/Harness.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

using namespace Engine;
using namespace Ravelo::Menu;
using Ravelo::Scenes::SceneEvents;
using Ravelo::Menu::MenuUIEvents;

namespace {

// The looks are plain names, so a test can tell which sprite a tile chose by comparing strings.
// All the tiles share this one set.
const auto Looks = std::make_shared<LevelGUIData>(LevelGUIData{"done", "locked", "playing", "star", "no-star"});

struct LevelButton {
    Ref<LevelGUI> gui;
    Ref<UiImage> foreground;
    Ref<UiText> number;
    std::vector<Ref<UiImage>> stars;

    // Runs inside the harness's build callback, so the fields and keys are in place before the
    // first frame, after which the tests read the derived state. Stars are appended, so build each
    // LevelButton once: a second call would leave six entries in the list.
    void Build(Scene& s, int level, LevelGUIState sceneState, bool showNumber = false) {
        auto& obj = s.CreateObject("Level" + std::to_string(level));
        obj.Add<UiButton>();
        auto& g = obj.Add<LevelGUI>();
        g._levelGUIData = Looks;
        g.level = level;
        g.state = sceneState;
        g._showNumber = showNumber;
        foreground = g._foreground = s.CreateObject("Foreground", &obj).Add<UiImage>();
        number = g._levelText = s.CreateObject("Number", &obj).Add<UiText>();
        for (int i = 0; i < 3; ++i) stars.push_back(s.CreateObject("Star", &obj).Add<UiImage>());
        g._stars = stars;
        gui = g;
    }
    // Clicks through the UiButton rather than calling LevelGUI, so the button's own wiring is
    // tested too.
    void Tap() { gui->Owner().Get<UiButton>()->Click(); }
};

// Subscribed by address, so each test unsubscribes it before it goes out of scope.
struct Loads {
    int count = 0;
    void Heard() { ++count; }
};

}  // namespace

// Every row of the state table, for a scene state of InProgress and of Locked.
TEST(LevelGUI, DerivesItsStateFromTheCompletionKeys) {
    struct Case {
        int level;
        bool completed, previousCompleted;
        LevelGUIState scene, expected;
    };
    using S = LevelGUIState;
    // The previous level decides first: level 5 with its own key but not level 4's is Locked.
    // Level 1 has no previous level and is spared that check. The scene's state counts only for a
    // level that is reachable and not completed: level 5 after a completed level 4 stays
    // InProgress or Locked, as the scene set it.
    const Case cases[] = {
        {1, true, false, S::InProgress, S::Completed},  {1, true, false, S::Locked, S::Completed},
        {5, true, true, S::InProgress, S::Completed},   {5, true, false, S::InProgress, S::Locked},
        {1, false, false, S::InProgress, S::InProgress}, {1, false, false, S::Locked, S::Locked},
        {5, false, true, S::InProgress, S::InProgress}, {5, false, true, S::Locked, S::Locked},
        {5, false, false, S::InProgress, S::Locked},
    };
    // Indexed by the numeric value of LevelGUIState, so the order must follow the enum: Completed,
    // InProgress, Locked.
    const char* look[] = {"done", "playing", "locked"};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " completed " + std::to_string(c.completed) +
                     " previous " + std::to_string(c.previousCompleted) + " scene " +
                     std::to_string(static_cast<int>(c.scene)));
        // A new harness for each row, as the table relies on keys from earlier rows being gone.
        Harness h;
        // Keys count levels from zero: level 5 is completed by "Completed4" and its previous level
        // by "Completed3". The rows for level 1 leave previousCompleted false, so no key with a
        // negative number is written.
        if (c.completed) h.prefs().WriteInt("Completed" + std::to_string(c.level - 1), 1);
        if (c.previousCompleted) h.prefs().WriteInt("Completed" + std::to_string(c.level - 2), 1);
        LevelButton b;
        h.Build([&](Scene& s) { b.Build(s, c.level, c.scene); });
        h.Frames(1);
        EXPECT_EQ(b.gui->state, c.expected);
        EXPECT_EQ(b.foreground->sprite, look[static_cast<int>(c.expected)]);
        EXPECT_EQ(b.number->text, c.expected == S::Locked ? "" : std::to_string(c.level));

        Loads loads;
        SceneEvents::OnLoadLevels.Subscribe<&Loads::Heard>(&loads);
        b.Tap();
        EXPECT_EQ(loads.count, c.expected == S::Locked ? 0 : 1);
        // The stored level also counts from zero, so tapping level 5 writes 4. A locked tile
        // writes nothing, and the read falls back to -1.
        EXPECT_EQ(h.prefs().ReadInt("LevelID", -1), c.expected == S::Locked ? -1 : c.level - 1);
        SceneEvents::OnLoadLevels.Unsubscribe<&Loads::Heard>(&loads);
    }
}

TEST(LevelGUI, ShowsTheEarnedStarsAndALockedNumberOnlyWhenAsked) {
    struct Case {
        int stored;  // "Star4"; -1 for none
        std::vector<std::string> stars;
    };
    // The stored count fills stars from the left, and anything above three still lights just the
    // three there are.
    const Case cases[] = {
        {-1, {"no-star", "no-star", "no-star"}},
        {2, {"star", "star", "no-star"}},
        {5, {"star", "star", "star"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Harness h;
        // Level 4's key opens level 5, which is itself not completed: its stars come from "Star4"
        // all the same.
        h.prefs().WriteInt("Completed3", 1);
        if (c.stored >= 0) h.prefs().WriteInt("Star4", c.stored);
        LevelButton b;
        h.Build([&](Scene& s) { b.Build(s, 5, LevelGUIState::InProgress); });
        h.Frames(1);
        std::vector<std::string> shown;
        for (auto& star : b.stars) shown.push_back(star->sprite);
        EXPECT_EQ(shown, c.stars);
    }
    // With no completion keys, levels 7 and 8 are both locked although the scene says InProgress.
    // The first therefore hides its number and the second shows it because it was asked to.
    Harness h;
    LevelButton hidden, shown;
    h.Build([&](Scene& s) {
        hidden.Build(s, 7, LevelGUIState::InProgress, false);
        shown.Build(s, 8, LevelGUIState::InProgress, true);
    });
    h.Frames(1);
    EXPECT_EQ(hidden.number->text, "");
    EXPECT_EQ(shown.number->text, "8");
    EXPECT_EQ(shown.foreground->sprite, "locked");
}

// A completed tile shows the most time ever left on its level as the clock read it; the others
// show none.
TEST(LevelGUI, ACompletedTileShowsItsBestTimeLeft) {
    Harness h;
    h.prefs().WriteInt("Completed0", 1);
    h.prefs().WriteFloat("Minutes0", 1);
    // One minute and 5.2 seconds reads as "1:06": the part second is rounded up, not cut off.
    h.prefs().WriteFloat("Seconds0", 5.2f);
    LevelButton done, next;
    Ref<UiText> doneTime, nextTime;
    h.Build([&](Scene& s) {
        done.Build(s, 1, LevelGUIState::InProgress);
        next.Build(s, 2, LevelGUIState::InProgress);
        // Both labels start as "-", so the empty text expected on level 2 proves that the tile
        // cleared it.
        doneTime = done.gui->_bestTimeText = s.CreateObject("Best", &done.gui->Owner()).Add<UiText>("-");
        nextTime = next.gui->_bestTimeText = s.CreateObject("Best", &next.gui->Owner()).Add<UiText>("-");
    });
    h.Frames(1);
    EXPECT_EQ(doneTime->text, "1:06");
    EXPECT_EQ(nextTime->text, "");
}

// The scene is on its way out after the first tap: a second tile tapped before it has gone
// must not change the level under it.
TEST(LevelGUI, TheFirstTapLocksEveryTile) {
    Harness h;
    // Completing level 1 opens level 2, so both tiles can be tapped before the test begins.
    h.prefs().WriteInt("Completed0", 1);
    LevelButton first, second;
    h.Build([&](Scene& s) {
        first.Build(s, 1, LevelGUIState::InProgress);
        second.Build(s, 2, LevelGUIState::InProgress);
    });
    h.Frames(1);
    Loads loads;
    SceneEvents::OnLoadLevels.Subscribe<&Loads::Heard>(&loads);
    // The second tile is tapped, yet the first must stop being interactable as well: the lock
    // reaches tiles that were not touched.
    second.Tap();
    EXPECT_FALSE(first.gui->Owner().Get<UiButton>()->interactable);
    EXPECT_FALSE(second.gui->Owner().Get<UiButton>()->interactable);
    SceneEvents::OnLoadLevels.Unsubscribe<&Loads::Heard>(&loads);
    EXPECT_EQ(loads.count, 1);
    EXPECT_EQ(h.prefs().ReadInt("LevelID"), 1);
}

TEST(LevelsWindow, HidesAtStartAndFollowsItsTwoEvents) {
    Harness h;
    Ref<SceneObject> window;
    h.Build([&](Scene& s) {
        window = s.CreateObject("LevelsWindow");
        window->Add<LevelsWindow>();
    });
    // The window is checked after one frame. The events below take effect while they are being
    // sent, with no frame between, and the hidden window must still hear the one that opens it.
    h.Frames(1);
    EXPECT_FALSE(window->IsShown());
    MenuUIEvents::SendLevelsWindowButtonClicked();
    EXPECT_TRUE(window->IsShown());
    MenuUIEvents::SendCancelLevelsWindowButtonClicked();
    EXPECT_FALSE(window->IsShown());
}
