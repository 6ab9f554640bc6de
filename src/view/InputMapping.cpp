/*
 * Keeps the set of held keys and turns it, frame by frame, into two smoothed axes for the engine.
 * KeyChanged updates the set and passes the key on; Advance reads the set, moves both axes by the
 * frame's time and feeds their values. ReleaseAll empties the set, after which further calls of
 * Advance bring the axes back to rest.
 */
#include "view/InputMapping.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"

namespace View {

float KeyboardAxis::Advance(bool positive, bool negative, float dt) {
    // Both directions held cancel to 0, so the axis falls back as if neither were pressed.
    float target = (positive ? 1.f : 0.f) - (negative ? 1.f : 0.f);
    if (target != 0) {
        if (_value * target < 0) _value = 0;
        // From rest, a frame of 0.1 s gives 0.3; full deflection takes a third of a second.
        _value = target > 0 ? std::min(1.f, _value + Sensitivity * dt) : std::max(-1.f, _value - Sensitivity * dt);
    } else if (_value > 0) {
        _value = std::max(0.f, _value - Gravity * dt);
    } else {
        // Also taken at exactly 0, where the min keeps it at 0.
        _value = std::min(0.f, _value + Gravity * dt);
    }
    return _value;
}

bool ClickPauseButton(Engine::Scene& scene) {
    Engine::SceneObject* o = scene.FindByName(PauseButtonName);
    Engine::UiButton* b = o ? o->Get<Engine::UiButton>() : nullptr;
    if (!b || !b->IsEnabled() || !Engine::Ui::IsInteractable(*b)) return false;
    b->Click();
    return true;
}

bool InputMapping::KeyOf(SDL_Scancode code, Engine::Key& out) {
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

Engine::Vec2 InputMapping::ToScreen(int x, int y, int windowHeight) {
    return {static_cast<float>(x), static_cast<float>(windowHeight - y)};
}

void InputMapping::KeyChanged(Engine::Key k, bool down) {
    if (down)
        _held.insert(k);
    else
        _held.erase(k);
    Engine::Input::FeedKey(k, down);
}

void InputMapping::Advance(float dt) {
    using Engine::Key;
    // An axis at rest is fed once, when it comes to rest: a script's or the autopilot's values
    // then hold until a key moves it again.
    auto feed = [](const char* name, KeyboardAxis& axis, bool positive, bool negative, float dt) {
        const float before = axis.Value();
        const float now = axis.Advance(positive, negative, dt);
        // Testing before as well lets the final 0 through: 0.2 to 0 is fed, 0 to 0 is not.
        if (now != 0 || before != 0) Engine::Input::FeedAxis(name, now);
    };
    feed("Vertical", _vertical, Held(Key::W, Key::Up), Held(Key::S, Key::Down), dt);
    feed("Horizontal", _horizontal, Held(Key::D, Key::Right), Held(Key::A, Key::Left), dt);
}

void InputMapping::ReleaseAll() {
    // Works on a copy, since KeyChanged erases from _held and would invalidate an iterator over
    // it.
    std::vector<Engine::Key> held(_held.begin(), _held.end());
    for (auto k : held) KeyChanged(k, false);
}

}  // namespace View
