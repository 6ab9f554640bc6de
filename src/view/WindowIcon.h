#pragma once
// The window's icon: the game's icon artwork as a 64x64 PNG, made from app/install/icon.svg at
// build time (no bytes where the build had no SVG renderer: the window then keeps the system's).
#include <SDL2/SDL_video.h>

namespace View {

// Sets it on the window; false when there is none to set.
bool SetWindowIcon(SDL_Window* window);

}  // namespace View
