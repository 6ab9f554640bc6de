#include "view/InputFeed.h"

namespace View {

bool KeyOf(SDL_Scancode code, Engine::Key& out) {
    using Engine::Key;
    switch (code) {
        case SDL_SCANCODE_SPACE: out = Key::Space; return true;
        case SDL_SCANCODE_C: out = Key::C; return true;
        case SDL_SCANCODE_ESCAPE: out = Key::Escape; return true;
        case SDL_SCANCODE_F12: out = Key::F12; return true;
        case SDL_SCANCODE_UP: out = Key::Up; return true;
        case SDL_SCANCODE_DOWN: out = Key::Down; return true;
        case SDL_SCANCODE_LEFT: out = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
        case SDL_SCANCODE_W: out = Key::W; return true;
        case SDL_SCANCODE_A: out = Key::A; return true;
        case SDL_SCANCODE_S: out = Key::S; return true;
        case SDL_SCANCODE_D: out = Key::D; return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: out = Key::Enter; return true;
        default: return false;
    }
}

Engine::Vec2 ToScreen(int x, int y, int windowHeight) {
    return {static_cast<float>(x), static_cast<float>(windowHeight - y)};
}

}  // namespace View
