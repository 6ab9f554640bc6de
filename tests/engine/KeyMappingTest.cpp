// The keyboard as the game reads it, whoever feeds the keys: the driving axes rise and fall
// over the frames, Space and C reach the game as keys, Escape clicks the pause button.
#include "platform/engine/KeyMapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/Harness.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"

namespace {

using Engine::Input;
using Engine::Key;

// One frame of 0.1 s: the keys that change before it, then the axes the game reads in it.
struct Frame {
    // Fed in the order listed, so a swap of keys within one frame is a release followed by a
    // press.
    std::vector<std::pair<Key, bool>> changes;
    // What each axis must read in this frame's own pass, compared to within 1e-5.
    float vertical, horizontal;
};
struct AxisCase {
    const char* name;
    std::vector<Frame> frames;
    // When set, the keys are released just before the second frame, so the first still shows them
    // held and the second must already read 0.
    bool loseFocusAfterFirst = false;
};
// GoogleTest finds this overload by the type of its argument and prints the case's name instead of
// its raw bytes.
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

// Reads the axes as the game does, in the frame pass.
class AxisProbe : public Engine::Component {
public:
    // Outside the -1 to 1 the cases expect, so a probe whose frame hook never ran fails instead of
    // passing for an axis at rest.
    float vertical = -9, horizontal = -9;

protected:
    void OnFrame() override {
        vertical = Input::Axis("Vertical");
        horizontal = Input::Axis("Horizontal");
    }
};

class KeyboardAxes : public ::testing::TestWithParam<AxisCase> {
protected:
    Engine::Harness h;  // a fresh runtime: the input facade as a run starts
};

// At 3 units a second a 0.1 s frame moves an axis by 0.3, so W reads 0.3, 0.6, 0.9 and then 1,
// held there instead of reaching 1.2. Reversing from 0.6 gives -0.3, not 0.3: the axis drops to
// zero first and then takes its step.
TEST_P(KeyboardAxes, RiseAndFallOverFrames) {
    const AxisCase& c = GetParam();
    AxisProbe* probe = nullptr;
    h.Build([&](Engine::Scene& s) { probe = &s.CreateObject("Probe").Add<AxisProbe>(); });
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const Frame& f = c.frames[i];
        // Fed ahead of the frame, a change counts in that same frame: the first row of a case
        // already reads 0.3.
        for (auto [key, down] : f.changes) Input::FeedKey(key, down);
        if (c.loseFocusAfterFirst && i == 1) Input::ReleaseKeys();
        h.Frame(0.1, 0.1);
        EXPECT_NEAR(probe->vertical, f.vertical, 1e-5) << "frame " << i;
        EXPECT_NEAR(probe->horizontal, f.horizontal, 1e-5) << "frame " << i;
    }
}

// Keys move an axis 3 units a second towards their side; let go, it is at rest at once.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardAxes,
    ::testing::Values(
        AxisCase{"W_rises_to_one_and_rests_when_let_go",
                 {{{{Key::W, true}}, 0.3f, 0}, {{}, 0.6f, 0}, {{}, 0.9f, 0}, {{}, 1, 0}, {{}, 1, 0},
                  {{{Key::W, false}}, 0, 0}, {{}, 0, 0}}},
        AxisCase{"Up_arrow_is_W", {{{{Key::Up, true}}, 0.3f, 0}, {{}, 0.6f, 0}}},
        AxisCase{"S_and_Down_go_negative",
                 {{{{Key::S, true}}, -0.3f, 0}, {{{Key::S, false}, {Key::Down, true}}, -0.6f, 0}}},
        AxisCase{"D_and_Right_steer_right_A_and_Left_left",
                 {{{{Key::D, true}}, 0, 0.3f},
                  {{{Key::D, false}, {Key::Right, true}}, 0, 0.6f},
                  {{{Key::Right, false}, {Key::A, true}}, 0, -0.3f},
                  {{{Key::A, false}, {Key::Left, true}}, 0, -0.6f}}},
        AxisCase{"Reversing_snaps_through_zero",
                 {{{{Key::W, true}}, 0.3f, 0}, {{}, 0.6f, 0}, {{{Key::W, false}, {Key::S, true}}, -0.3f, 0}}},
        AxisCase{"Both_directions_held_rest",
                 {{{{Key::W, true}}, 0.3f, 0}, {{}, 0.6f, 0}, {{{Key::S, true}}, 0, 0}, {{}, 0, 0}}},
        AxisCase{"W_and_Up_together_release_only_when_both_are_up",
                 {{{{Key::W, true}, {Key::Up, true}}, 0.3f, 0}, {{{Key::W, false}}, 0.6f, 0},
                  {{{Key::Up, false}}, 0, 0}}},
        AxisCase{"Both_axes_at_once",
                 {{{{Key::W, true}, {Key::D, true}}, 0.3f, 0.3f}, {{{Key::D, false}}, 0.6f, 0}}},
        AxisCase{"Losing_focus_lets_go_of_every_key",
                 {{{{Key::W, true}, {Key::A, true}}, 0.3f, -0.3f}, {{}, 0, 0}, {{}, 0, 0}},
                 true}));

TEST(KeyMapping, AnAxisFedByOthersHoldsWhileTheKeysRest) {
    Engine::Harness h;
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    Input::FeedAxis("Vertical", 0.5f);
    h.Frames(3);
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.5f) << "keys at rest leave a fed axis alone";
    Input::FeedKey(Key::W, true);
    h.Frames(1);
    // One frame of a sixtieth of a second at 3 units a second gives 0.05. The key starts from
    // zero, not from the fed 0.5, which would have given 0.55.
    EXPECT_NEAR(Input::Axis("Vertical"), 0.05f, 1e-5) << "a key takes the axis over";
    Input::FeedKey(Key::W, false);
    // These frames with no key down let the keyboard give the axis up before another value is fed
    // to it.
    h.Frames(30);
    Input::FeedAxis("Vertical", -0.25f);
    h.Frames(3);
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), -0.25f) << "once at rest, the keys let go again";
}

// No scene is built here: Latch is called by hand where a frame would do it. What was fed shows
// after the next Latch, and a Latch with nothing new ends "pressed" but leaves "held".
TEST(KeyMapping, SpaceAndCReachTheGameAsHeldAndPressedKeys) {
    Engine::Harness h;
    Input::FeedKey(Key::Space, true);
    Input::FeedKey(Key::C, true);
    Input::Latch();
    EXPECT_TRUE(Input::KeyPressed(Key::Space));
    EXPECT_TRUE(Input::KeyHeld(Key::C));
    Input::Latch();
    EXPECT_FALSE(Input::KeyPressed(Key::Space)) << "pressed only in the frame it went down";
    EXPECT_TRUE(Input::KeyHeld(Key::Space));
    Input::FeedKey(Key::Space, false);
    Input::Latch();
    EXPECT_FALSE(Input::KeyHeld(Key::Space));
}

struct PauseCase {
    const char* name;
    bool shown, interactable, named;
    // Clicks expected for one press, 0 or 1. The test doubles it after the second press and reads
    // 1 as "can be clicked".
    int clicks;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class EscapeKey : public ::testing::TestWithParam<PauseCase> {};

// Escape fed between frames clicks the button in the next frame, once for each press.
TEST_P(EscapeKey, ClicksTheScenesPauseButtonOnlyWhenItCanBeClicked) {
    const PauseCase& c = GetParam();
    Engine::Harness h;
    int clicks = 0;
    h.Build([&](Engine::Scene& s) {
        // The unnamed case still has a visible, interactable button, so it shows that Escape goes
        // by the name and does not take whatever button it finds.
        auto& o = s.CreateObject(c.named ? Engine::PauseButtonName : "OtherButton");
        o.Add<Engine::UiRect>(Engine::Rect{0, 0, 100, 100});
        auto& button = o.Add<Engine::UiButton>();
        button.interactable = c.interactable;
        button.onClick.AddListener([&] { ++clicks; });
        if (!c.shown) o.Hide();
    });
    h.Frames(1);
    Input::FeedKey(Key::Escape, true);
    h.Frames(3);
    EXPECT_EQ(clicks, c.clicks) << "held down, it clicks once";
    // This ends the long hold. The press and release after it both come before the next frame, so
    // the key is up again when that frame runs and the press itself has to be remembered.
    Input::FeedKey(Key::Escape, false);
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, false);
    h.Frames(1);
    EXPECT_EQ(clicks, 2 * c.clicks) << "a press and release between two frames still clicks";
    // The direct call reports whether it found a button it could click, so it must agree with what
    // Escape did: true for "Shown", false for the other rows.
    EXPECT_EQ(Engine::ClickPauseButton(h.scene()), c.clicks == 1);
}

// Each row after the first turns off just one of the three conditions, so a failing row names the
// condition that broke.
INSTANTIATE_TEST_SUITE_P(Table, EscapeKey,
                         ::testing::Values(PauseCase{"Shown", true, true, true, 1},
                                           PauseCase{"Hidden", false, true, true, 0},
                                           PauseCase{"NotInteractable", true, false, true, 0},
                                           PauseCase{"SceneWithoutOne", true, true, false, 0}));

}  // namespace
