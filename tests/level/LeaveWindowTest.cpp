// The leave window of a level and the menu channel that opens and closes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/GameUIEvents.h"
#include "level/LeaveCancelButton.h"
#include "level/LeaveLevelPopup.h"
#include "level/PauseButton.h"
#include "testing/Harness.h"
#include "platform/engine/Time.h"

using namespace Engine;
using namespace Ravelo::Game;

namespace {

// Drives a level's leave window through the static events of GameUIEvents: the pause and cancel
// buttons send, and the popup on the window shows or hides it. Each test builds a fresh LevelMenu,
// whose constructor runs one frame so that the popup has started and hidden its window before the
// first check.
struct LevelMenu {
    Harness h;
    Ref<SceneObject> window;
    Ref<PauseButton> pause;
    Ref<LeaveCancelButton> cancel;

    LevelMenu() {
        // An empty scene to load later, so that the menu's own scene goes away.
        h.Register("Other", [](Scene&) {});
        h.Build([&](Scene& s) {
            pause = s.CreateObject("PauseButton").Add<PauseButton>();
            auto& w = s.CreateObject("LeaveWindow");
            w.Add<LeaveLevelPopup>();
            cancel = s.CreateObject("LeaveCancelButton", &w).Add<LeaveCancelButton>();
            window = w;
        });
        h.Frames(1);
    }
};

}  // namespace

TEST(LeaveLevelPopup, HidesAfterItsStartAndFollowsPauseAndCancel) {
    LevelMenu m;
    EXPECT_FALSE(m.window->IsSelfShown());

    m.cancel->HidePopUp();
    EXPECT_FALSE(m.window->IsSelfShown()) << "cancel while hidden";

    m.pause->ShowPopUp();
    EXPECT_TRUE(m.window->IsSelfShown());
    m.pause->ShowPopUp();
    EXPECT_TRUE(m.window->IsSelfShown()) << "pause twice";
    EXPECT_EQ(Time::Scale(), 1) << "the window does not pause the game";

    m.cancel->HidePopUp();
    EXPECT_FALSE(m.window->IsSelfShown());
}

TEST(GameUIEvents, EventsWithoutListenersDoNothing) {
    LevelMenu m;
    GameUIEvents::SendShowAdBrake();
    GameUIEvents::SendHideAdBrake();
    EXPECT_FALSE(m.window->IsSelfShown());
    EXPECT_TRUE(GameUIEvents::OnShowAdBrake.Empty());
}

TEST(LeaveLevelPopup, LeavesNoHandlerBehindWithItsScene) {
    LevelMenu m;
    // Kept only as an address to count by; it is not followed after the scene is gone.
    const void* popup = m.window->Get<LeaveLevelPopup>();
    auto held = Harness::SubscribedInstances();
    // Two subscriptions, one for the leave event and one for the cancel event, which must both be
    // empty after the load.
    EXPECT_EQ(std::count(held.begin(), held.end(), popup), 2);

    m.h.runtime().LoadNow("Other");
    m.h.Frames(1);
    EXPECT_TRUE(GameUIEvents::OnLeaveButtonClicked.Empty());
    EXPECT_TRUE(GameUIEvents::OnCancelLeaveButtonClicked.Empty());
}
