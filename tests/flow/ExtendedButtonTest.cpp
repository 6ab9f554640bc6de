#include "flow/ExtendedButton.h"

#include <gtest/gtest.h>

#include "testing/Harness.h"
#include "platform/engine/Time.h"

namespace {

using Ravelo::ExtendedButton;

class Button : public ::testing::Test {
protected:
    Button() {
        h.Build([&](Engine::Scene& s) { button = &s.CreateObject("Button").Add<ExtendedButton>(); });
        h.Frames(1);
    }

    Engine::Harness h;
    ExtendedButton* button = nullptr;
};

TEST_F(Button, LockRunsInRealTimeWhileTheGameIsPaused) {
    Engine::Time::SetScale(0);
    button->DisableForSeconds(1);
    EXPECT_FALSE(button->interactable);
    h.Frames(54);  // 0.9 s of real time, no game time
    EXPECT_FALSE(button->interactable);
    h.Frames(12);
    EXPECT_TRUE(button->interactable);
}

TEST_F(Button, LockUnlocksOnlyThroughRealTime) {
    button->DisableForSeconds(1);
    h.Frame(0.5, 10);
    EXPECT_FALSE(button->interactable) << "game time does not count";
    h.AdvanceReal(0.55);
    EXPECT_TRUE(button->interactable);
}

// Each lock unlocks when its own wait ends, whatever the other one does.
TEST_F(Button, OverlappingLocksEachUnlock) {
    button->DisableForSeconds(1);
    h.AdvanceReal(0.25);
    button->DisableForSeconds(1);
    h.AdvanceReal(0.8);  // 1.05 s: the first lock's wait is over
    EXPECT_TRUE(button->interactable);
    button->Disable();
    h.AdvanceReal(0.25);  // 1.3 s: the second one's too
    EXPECT_TRUE(button->interactable);
}

TEST_F(Button, HidingEndsTheLockAndLeavesTheButtonLocked) {
    button->DisableForSeconds(0.5f);
    button->Owner().Hide();
    h.AdvanceReal(1);
    button->Owner().Show();
    h.AdvanceReal(1);
    EXPECT_FALSE(button->interactable);
}

// A button that disables itself on click keeps doing so after being hidden and shown again,
// and never unlocks by itself.
TEST(ExtendedButtonClick, DisableOnClickSurvivesHideAndShow) {
    for (bool disableOnClick : {true, false}) {
        for (int reshows : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "DisableOnClick " << disableOnClick << ", shown again " << reshows);
            Engine::Harness h;
            ExtendedButton* button = nullptr;
            h.Build([&](Engine::Scene& s) {
                button = &s.CreateObject("Button").Add<ExtendedButton>();
                button->DisableOnClick = disableOnClick;
            });
            for (int i = 0; i < reshows; ++i) {
                button->Owner().Hide();
                button->Owner().Show();
            }
            h.Frames(1);
            button->Click();
            EXPECT_EQ(button->interactable, !disableOnClick);
            h.AdvanceReal(5);
            EXPECT_EQ(button->interactable, !disableOnClick);
        }
    }
}

}  // namespace
