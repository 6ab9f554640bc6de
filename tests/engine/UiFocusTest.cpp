// Menus without a mouse: which buttons the focus visits and in what order, the keys and the
// pad that move and tap it, Escape and B that close the shown window.
#include "platform/engine/UiFocus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/Gamepad.h"
#include "testing/Harness.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"

namespace {

using namespace Engine;

// A menu of a top row (A B C), a bottom row (D E), a hidden, a locked and a skipped button, and
// a window over the bottom right with its own buttons (Ok, Close), hidden until opened.
class Focus : public ::testing::Test {
protected:
    // Rects are x, y, width, height, with y growing upwards, so the row at 500 is read before the
    // one at 200. C sits 10 higher than A and B but still counts as part of their row.
    void SetUp() override {
        h.Build([&](Scene& s) {
            Add(s, nullptr, "A", {100, 500, 100, 60});
            Add(s, nullptr, "B", {300, 500, 100, 60});
            Add(s, nullptr, "C", {500, 510, 100, 60});
            Add(s, nullptr, "D", {100, 200, 100, 60});
            Add(s, nullptr, "E", {900, 200, 100, 60});
            // These three are each kept out of the focus by a different switch: a hidden object,
            // interactable and focusable.
            Add(s, nullptr, "Hidden", {300, 300, 100, 60}).Owner().Hide();
            Add(s, nullptr, "Locked", {500, 300, 100, 60}).interactable = false;
            Add(s, nullptr, "Held", {700, 300, 100, 60}).focusable = false;
            Add(s, nullptr, "PauseButton", {1180, 640, 80, 60});
            window = &s.CreateObject("Window");
            // The window spans x 800 to 1200 and y 100 to 400. E, at x 900 to 1000 and y 200 to
            // 260, lies wholly inside it, while D and PauseButton lie outside.
            window->Add<UiRect>(Rect{800, 100, 400, 300});
            window->Add<UiImage>();
            Add(s, window, "Ok", {850, 150, 100, 60});
            Add(s, window, "Close", {1050, 150, 100, 60}).closesWindow = true;
            window->Hide();
        });
        h.Frames(1);
    }
    UiButton& Add(Scene& s, SceneObject* parent, const std::string& name, Rect r) {
        auto& o = s.CreateObject(name, parent);
        o.Add<UiRect>(r);
        auto& b = o.Add<UiButton>();
        // The name is captured by value, since the parameter is gone when a click comes. The Close
        // listener hides the window itself, so a click on it can be seen in both the count and the
        // window.
        b.onClick.AddListener([this, name] {
            ++clicks[name];
            if (name == "Close") window->Hide();
        });
        return b;
    }
    // The key is down for one frame and up for the next; without the second frame, two presses of
    // the same key in a row would look like one long press.
    void Press(Key k) {
        Input::FeedKey(k, true);
        h.Frames(1);
        Input::FeedKey(k, false);
        h.Frames(1);
    }
    void PressPad(PadButton b) {
        Pad::FeedButton(b, true);
        h.Frames(1);
        Pad::FeedButton(b, false);
        h.Frames(1);
    }
    std::string Focused() {
        UiButton* b = UiFocus::Focused(h.scene());
        return b ? b->Owner().Name() : "none";
    }

    Harness h;
    SceneObject* window = nullptr;
    std::map<std::string, int> clicks;
};

TEST_F(Focus, TabWalksTheShownInteractableButtonsInReadingOrderBothWays) {
    EXPECT_FALSE(UiFocus::Visible());
    std::string order;
    // Six buttons can take the focus, so the seventh press shows that the walk wraps round to the
    // first.
    for (int i = 0; i < 7; ++i) {
        Press(Key::Tab);
        order += Focused() + " ";
    }
    EXPECT_EQ(order, "PauseButton A B C D E PauseButton ");
    EXPECT_TRUE(UiFocus::Visible());
    // Shift stays down over both presses: the focus goes from PauseButton back round to E, then to
    // D.
    Input::FeedKey(Key::Shift, true);
    Press(Key::Tab);
    Press(Key::Tab);
    Input::FeedKey(Key::Shift, false);
    EXPECT_EQ(Focused(), "D");
}

TEST_F(Focus, ArrowsAndTheDPadGoToTheNearestButtonThatWay) {
    Press(Key::Down);
    EXPECT_EQ(Focused(), "PauseButton") << "the first key shows the focus on the first button";
    struct Step {
        Key key;
        const char* to;
    };
    // Down from B picks D, whose centre is 200 to the side, over E at 600. Right from E stays put:
    // by centres PauseButton is 270 to the right but 440 higher, so it counts as up, as the last
    // step shows.
    for (auto s : {Step{Key::Left, "C"}, Step{Key::Left, "B"}, Step{Key::Down, "D"}, Step{Key::Right, "E"},
                   Step{Key::Right, "E"}, Step{Key::Up, "PauseButton"}}) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.to);
    }
    PressPad(PadButton::DPadLeft);  // no pad plugged in: nothing
    EXPECT_EQ(Focused(), "PauseButton");
    Pad::FeedConnected(true, "test pad");
    // The same way as with the keys: PauseButton to C, then to B.
    PressPad(PadButton::DPadLeft);
    PressPad(PadButton::DPadLeft);
    EXPECT_EQ(Focused(), "B");
    Pad::FeedAxis(PadAxis::LeftY, 1);  // the stick down, held: one step
    h.Frames(3);
    Pad::FeedAxis(PadAxis::LeftY, 0);
    h.Frames(1);
    EXPECT_EQ(Focused(), "D");
    // The pad is fed through static calls and not through this test's own harness, so the test
    // unplugs what it plugged in.
    Pad::FeedConnected(false);
}

TEST_F(Focus, EnterSpaceAndATapTheFocusedButtonOnceItIsShown) {
    Press(Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "the first Enter shows the focus, it does not press blind";
    EXPECT_EQ(Focused(), "PauseButton");
    // The focus is visible now, so Tab moves it on from PauseButton to A, and the next two keys
    // each tap A.
    Press(Key::Tab);
    Press(Key::Enter);
    Press(Key::Space);
    EXPECT_EQ(clicks["A"], 2);
    Pad::FeedConnected(true, "test pad");
    PressPad(PadButton::A);
    EXPECT_EQ(clicks["A"], 3);
    Pad::FeedConnected(false);
    // The mouse hides the focus; the next Enter shows it again first.
    Input::FeedButton(true);
    h.Frames(1);
    Input::FeedButton(false);
    h.Frames(1);
    EXPECT_FALSE(UiFocus::Visible());
    // The count stays at 3, since this Enter only brings the focus back.
    Press(Key::Enter);
    EXPECT_EQ(clicks["A"], 3);
    EXPECT_TRUE(UiFocus::Visible());
}

TEST_F(Focus, AnOpenWindowCoversWhatLiesUnderItAndEscapeOrBClosesIt) {
    window->Show();
    h.Frames(1);
    std::string order;
    for (int i = 0; i < 7; ++i) {
        Press(Key::Tab);
        order += Focused() + " ";
    }
    // Seven buttons for seven presses, with no wrap. Ok and Close come last because their y of 150
    // is below D's 200.
    EXPECT_EQ(order, "PauseButton A B C D Ok Close ") << "E lies under the window";
    Press(Key::Escape);
    EXPECT_FALSE(window->IsShown());
    // Reading a missing name from the map adds it with 0, so a button never tapped reads as 0
    // here.
    EXPECT_EQ(clicks["PauseButton"], 0) << "Escape closes the window, it does not pause";
    Press(Key::Escape);
    EXPECT_EQ(clicks["PauseButton"], 1) << "with no window open it pauses";
    window->Show();
    Pad::FeedConnected(true, "test pad");
    PressPad(PadButton::B);
    EXPECT_FALSE(window->IsShown());
    PressPad(PadButton::B);
    EXPECT_EQ(clicks["PauseButton"], 1) << "B only closes";
    PressPad(PadButton::Start);
    EXPECT_EQ(clicks["PauseButton"], 2) << "Start pauses";
    Pad::FeedConnected(false);
}

TEST_F(Focus, WhileTheCarIsDrivenTheArrowsAndSpaceAreItsButTabAndEnterStillWork) {
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "A");
    // Works as Press does, but claims the driving keys again before each of the two frames, the
    // one with the key released included.
    auto driven = [&](Key k) {
        Input::FeedKey(k, true);
        UiFocus::ClaimDrivingKeys();
        h.Frames(1);
        Input::FeedKey(k, false);
        UiFocus::ClaimDrivingKeys();
        h.Frames(1);
    };
    // Unclaimed, Right would move the focus from A to B and Space would tap A.
    driven(Key::Right);
    driven(Key::Space);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(clicks["A"], 0);
    driven(Key::Tab);
    EXPECT_EQ(Focused(), "B");
    driven(Key::Enter);
    EXPECT_EQ(clicks["B"], 1);
    // With a window open the arrows are the menus' again.
    window->Show();
    // The keys are still claimed here, but the open window outweighs the claim. The check asks
    // only that the focus leaves B, not where it goes.
    driven(Key::Down);
    EXPECT_NE(Focused(), "B");
}

}  // namespace

namespace {

TEST_F(Focus, WhileSomethingCoversTheSceneItsKeysLeaveTheSceneAlone) {
    bool covered = true;
    // The cover is a function asked again as frames run, so changing the local variable later is
    // enough to lift it.
    UiFocus::SetCover([&] { return covered; });
    Press(Key::Tab);
    Press(Key::Escape);
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(clicks["PauseButton"], 0);
    covered = false;
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "PauseButton");
    // The function holds a reference to a local variable, so it must be taken off before the test
    // returns, or a later call would read a variable that is gone.
    UiFocus::SetCover({});
}

}  // namespace
