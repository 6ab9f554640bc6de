#pragma once
// What the window hands the engine's input: raw keys and pointer positions. The engine's key
// mapping (platform/engine/KeyMapping.h) makes the driving axes and the pause key of them.
#include <SDL2/SDL_scancode.h>

#include "platform/engine/Input.h"

namespace View {

// The engine key of a physical key (layout independent, so WASD stays WASD), or false.
bool KeyOf(SDL_Scancode code, Engine::Key& out);
// Window pixels (origin top-left) to the engine's screen pixels (origin lower-left).
Engine::Vec2 ToScreen(int x, int y, int windowHeight);

}  // namespace View
