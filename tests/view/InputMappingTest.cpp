/*
 * Checks how key changes become what the game reads through Input, and how a scene's pause button
 * gets clicked. Key changes go into an InputMapping, Advance moves the axes by the frame's time,
 * and Input::Latch starts the frame in which the values are read. Input is reached through static
 * calls, so each test that reads it first sets up a Harness of its own. The key table and the
 * pixel conversion are static functions and need neither. The pause button tests build a small
 * scene and count the clicks that arrive at its listener.
 */
#include "view/InputMapping.h"

#include <SDL2/SDL_keyboard.h>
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
    // True means the key went down, false that it came up. Keys not listed keep their state from
    // earlier frames, so an empty list means "still held" or "still up".
    std::vector<std::pair<Key, bool>> changes;
    // Expected values at the end of the frame, not inputs.
    float vertical, horizontal;
};
struct AxisCase {
    const char* name;
    std::vector<Frame> frames;
    // Lets go of all keys during the second frame, so a case that sets it needs at least two
    // frames.
    bool loseFocusAfterFirst = false;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of AxisCase;
// failures then show the case's name instead of its bytes.
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class KeyboardAxes : public ::testing::TestWithParam<AxisCase> {
protected:
    Engine::Harness h;  // a fresh runtime: the input facade as a run starts
};

TEST_P(KeyboardAxes, RiseAndFallOverFrames) {
    const AxisCase& c = GetParam();
    View::InputMapping mapping;
    // One mapping lives through all frames, as each expected value builds on the one before: W
    // held gives 0.3, 0.6, 0.9 and then 1, where the axis stops instead of reaching 1.2.
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const Frame& f = c.frames[i];
        for (auto [key, down] : f.changes) mapping.KeyChanged(key, down);
        // Comes before Advance, so the second frame already moves without any key. W's 0.3 is then
        // back at 0, where a key still held would have made it 0.6.
        if (c.loseFocusAfterFirst && i == 1) mapping.ReleaseAll();
        // A step of 0.1 s at 3 units a second is 0.3. Changes come first, then the step, then the
        // latch, so a key that goes down before a frame already counts in it.
        mapping.Advance(0.1f);
        Input::Latch();
        EXPECT_NEAR(Input::Axis("Vertical"), f.vertical, 1e-5) << "frame " << i;
        EXPECT_NEAR(Input::Axis("Horizontal"), f.horizontal, 1e-5) << "frame " << i;
    }
}

// Keys move an axis 3 units a second towards their side and let it fall back as fast.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardAxes,
    ::testing::Values(
        AxisCase{"W_rises_to_one_and_falls_back",
                 {{{{Key::W, true}}, 0.3f, 0}, {{}, 0.6f, 0}, {{}, 0.9f, 0}, {{}, 1, 0}, {{}, 1, 0},
                  {{{Key::W, false}}, 0.7f, 0}, {{}, 0.4f, 0}, {{}, 0.1f, 0}, {{}, 0, 0}, {{}, 0, 0}}},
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
        AxisCase{"Both_directions_held_fall_to_rest",
                 {{{{Key::W, true}}, 0.3f, 0}, {{}, 0.6f, 0}, {{{Key::S, true}}, 0.3f, 0}, {{}, 0, 0}}},
        AxisCase{"W_and_Up_together_release_only_when_both_are_up",
                 {{{{Key::W, true}, {Key::Up, true}}, 0.3f, 0}, {{{Key::W, false}}, 0.6f, 0},
                  {{{Key::Up, false}}, 0.3f, 0}}},
        AxisCase{"Both_axes_at_once",
                 {{{{Key::W, true}, {Key::D, true}}, 0.3f, 0.3f}, {{{Key::D, false}}, 0.6f, 0}}},
        AxisCase{"Losing_focus_lets_go_of_every_key",
                 {{{{Key::W, true}, {Key::A, true}}, 0.3f, -0.3f}, {{}, 0, 0}, {{}, 0, 0}},
                 true}));

TEST(KeyMapping, PhysicalKeysMapToTheEngineKeysAndOthersAreIgnored) {
    const std::pair<SDL_Scancode, Key> mapped[] = {
        {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},       {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},         {SDL_SCANCODE_UP, Key::Up},     {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_C, Key::C},         {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter}};
    for (auto [code, key] : mapped) {
        // Only the F12 row expects this start value; in the others it shows up a KeyOf that
        // returns true without setting the key.
        Key got = Key::F12;
        ASSERT_TRUE(View::InputMapping::KeyOf(code, got)) << SDL_GetScancodeName(code);
        EXPECT_EQ(got, key) << SDL_GetScancodeName(code);
    }
    Key untouched = Key::C;
    EXPECT_FALSE(View::InputMapping::KeyOf(SDL_SCANCODE_Q, untouched));
    EXPECT_EQ(untouched, Key::C);
}

TEST(KeyMapping, SpaceAndCReachTheGameAsHeldAndPressedKeys) {
    Engine::Harness h;
    View::InputMapping mapping;
    mapping.KeyChanged(Key::Space, true);
    mapping.KeyChanged(Key::C, true);
    Input::Latch();
    EXPECT_TRUE(Input::KeyPressed(Key::Space));
    EXPECT_TRUE(Input::KeyHeld(Key::C));
    // A second latch with no change in between: the press is over after one frame while the hold
    // goes on.
    Input::Latch();
    EXPECT_FALSE(Input::KeyPressed(Key::Space)) << "pressed only in the frame it went down";
    EXPECT_TRUE(Input::KeyHeld(Key::Space));
    mapping.KeyChanged(Key::Space, false);
    Input::Latch();
    EXPECT_FALSE(Input::KeyHeld(Key::Space));
}

TEST(KeyMapping, WindowPixelsTurnIntoScreenPixelsFromTheLowerLeft) {
    EXPECT_EQ(View::InputMapping::ToScreen(0, 0, 720), Engine::Vec2(0, 720));
    EXPECT_EQ(View::InputMapping::ToScreen(100, 700, 720), Engine::Vec2(100, 20));
}

struct PauseCase {
    const char* name;
    // When named is false the scene still has a button, but under another name, which shows that
    // the lookup goes by name and not by the component.
    bool shown, interactable, named;
    // Clicks expected at the listener, 0 or 1; the test also derives the expected return value
    // from it.
    int clicks;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class EscapeKey : public ::testing::TestWithParam<PauseCase> {};

TEST_P(EscapeKey, ClicksTheScenesPauseButtonOnlyWhenItCanBeClicked) {
    const PauseCase& c = GetParam();
    Engine::Harness h;
    int clicks = 0;
    Engine::UiButton* button = nullptr;
    h.Build([&](Engine::Scene& s) {
        auto& o = s.CreateObject(c.named ? View::PauseButtonName : "OtherButton");
        o.Add<Engine::UiRect>(Engine::Rect{0, 0, 100, 100});
        button = &o.Add<Engine::UiButton>();
        button->interactable = c.interactable;
        // The listener refers to the local counter, so clicks have to happen before this test's
        // body ends.
        button->onClick.AddListener([&] { ++clicks; });
        if (!c.shown) o.Hide();
    });
    h.Frames(1);
    // The result tells the caller whether a click took place; the counter below confirms that the
    // listener ran exactly that often.
    EXPECT_EQ(View::ClickPauseButton(h.scene()), c.clicks == 1);
    EXPECT_EQ(clicks, c.clicks);
}

// Each row that expects no click differs from "Shown" in a single flag, so a failing row names the
// condition that broke.
INSTANTIATE_TEST_SUITE_P(Table, EscapeKey,
                         ::testing::Values(PauseCase{"Shown", true, true, true, 1},
                                           PauseCase{"Hidden", false, true, true, 0},
                                           PauseCase{"NotInteractable", true, false, true, 0},
                                           PauseCase{"SceneWithoutOne", true, true, false, 0}));

}  // namespace
