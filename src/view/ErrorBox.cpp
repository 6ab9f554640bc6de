/*
 * Shows SDL's error box without a parent window; true when SDL succeeds.
 */
#include "view/ErrorBox.h"

#include <SDL2/SDL.h>

namespace View {

bool ShowErrorBox(const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ravelo Parking", text.c_str(), nullptr) == 0;
}

}  // namespace View
