// What the window feeds the engine: SDL's physical keys and window pixels.
#include "view/InputFeed.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

using Engine::Key;

TEST(InputFeed, PhysicalKeysMapToTheEngineKeysAndOthersAreIgnored) {
    // Several scancodes may share one engine key: Return and keypad Enter both give Enter, and
    // either Shift gives Shift. Plus and Equals stay apart, since the keypad's plus gives Plus
    // while the main row's equals key gives Equals.
    const std::pair<SDL_Scancode, Key> mapped[] = {
        {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},       {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},         {SDL_SCANCODE_UP, Key::Up},     {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_C, Key::C},         {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_LSHIFT, Key::Shift}, {SDL_SCANCODE_RSHIFT, Key::Shift}, {SDL_SCANCODE_Q, Key::Q},
        {SDL_SCANCODE_Z, Key::Z},          {SDL_SCANCODE_1, Key::Num1},     {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},       {SDL_SCANCODE_F1, Key::F1},      {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_RALT, Key::Alt},     {SDL_SCANCODE_LCTRL, Key::Ctrl}, {SDL_SCANCODE_GRAVE, Key::Backquote},
        {SDL_SCANCODE_EQUALS, Key::Equals}, {SDL_SCANCODE_KP_PLUS, Key::Plus}, {SDL_SCANCODE_MINUS, Key::Minus},
        {SDL_SCANCODE_KP_MINUS, Key::Minus}};
    for (auto [code, key] : mapped) {
        // Preset so that a lookup which returns true without writing its result shows up: the W
        // row would then compare F12 with W and fail.
        Key got = Key::F12;
        // The assertion ends the test at the first scancode without a mapping, as there is no
        // result worth comparing; the SDL name tells which row it was.
        ASSERT_TRUE(View::KeyOf(code, got)) << SDL_GetScancodeName(code);
        EXPECT_EQ(got, key) << SDL_GetScancodeName(code);
    }
    // A key with no counterpart must return false and leave the caller's variable as it was, here
    // still C.
    Key untouched = Key::C;
    EXPECT_FALSE(View::KeyOf(SDL_SCANCODE_CAPSLOCK, untouched));
    EXPECT_EQ(untouched, Key::C);
}

TEST(InputFeed, ThePadsAxesAndButtonsMapOneToOne) {
    const std::pair<int, Engine::PadAxis> axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, Engine::PadAxis::LeftX},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, Engine::PadAxis::LeftTrigger},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Engine::PadAxis::RightTrigger}};
    for (auto [sdl, axis] : axes) {
        // RightY is in no row of the table, so a result left unwritten fails on each of them.
        Engine::PadAxis got = Engine::PadAxis::RightY;
        ASSERT_TRUE(View::PadAxisOf(sdl, got));
        EXPECT_EQ(got, axis);
    }
    const std::pair<int, Engine::PadButton> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, Engine::PadButton::A},         {SDL_CONTROLLER_BUTTON_B, Engine::PadButton::B},
        {SDL_CONTROLLER_BUTTON_Y, Engine::PadButton::Y},         {SDL_CONTROLLER_BUTTON_START, Engine::PadButton::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Engine::PadButton::DPadUp}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Engine::PadButton::DPadRight}};
    for (auto [sdl, button] : buttons) {
        // X plays the same part for the buttons: no row expects it.
        Engine::PadButton got = Engine::PadButton::X;
        ASSERT_TRUE(View::PadButtonOf(sdl, got));
        EXPECT_EQ(got, button);
    }
    Engine::PadButton untouched = Engine::PadButton::X;
    EXPECT_FALSE(View::PadButtonOf(SDL_CONTROLLER_BUTTON_MISC1, untouched));
    EXPECT_EQ(untouched, Engine::PadButton::X);
}

TEST(InputFeed, WindowPixelsTurnIntoScreenPixelsFromTheLowerLeft) {
    // The third argument is the window's height, from which y is subtracted: the top row 0 becomes
    // 720 - 0 = 720, and 700 becomes 720 - 700 = 20. x passes through unchanged.
    EXPECT_EQ(View::ToScreen(0, 0, 720), Engine::Vec2(0, 720));
    EXPECT_EQ(View::ToScreen(100, 700, 720), Engine::Vec2(100, 20));
}

}  // namespace
