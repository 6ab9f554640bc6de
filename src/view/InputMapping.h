#pragma once
// Keyboard and mouse of the window, mapped into the engine's input facade. Kept free of any
// window so the mapping can be tested on its own.
#include <SDL2/SDL_scancode.h>

#include <set>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

namespace View {

// A keyboard axis: rises towards the pressed direction and falls back when released, as
// players expect of keys standing in for a stick. Reversing snaps through zero at once.
class KeyboardAxis {
public:
    static constexpr float Sensitivity = 3;  // units per second towards a pressed direction
    static constexpr float Gravity = 3;      // units per second back to rest

    // Advances by dt seconds with the positive and negative keys held as given.
    float Advance(bool positive, bool negative, float dt);
    float Value() const { return _value; }

private:
    float _value = 0;
};

// Escape clicks the shown button of this name, where a scene has one: it opens the scene's
// pause or leave window.
inline constexpr const char* PauseButtonName = "PauseButton";
// Clicks that button if it is shown and interactable; false when there is none to click.
bool ClickPauseButton(Engine::Scene& scene);

class InputMapping {
public:
    // The engine key of a physical key (layout independent, so WASD stays WASD), or false.
    static bool KeyOf(SDL_Scancode code, Engine::Key& out);
    // Window pixels (origin top-left) to the engine's screen pixels (origin lower-left).
    static Engine::Vec2 ToScreen(int x, int y, int windowHeight);

    // A key went down or up: fed to the facade as a key, and remembered for the axes.
    void KeyChanged(Engine::Key k, bool down);
    // Feeds "Vertical" (W/Up, S/Down) and "Horizontal" (D/Right, A/Left) for a frame of dt
    // seconds; an axis that stays at rest is not fed again, so other feeders keep it.
    void Advance(float dt);
    // Keys held go up (the window lost focus).
    void ReleaseAll();

    float Vertical() const { return _vertical.Value(); }
    float Horizontal() const { return _horizontal.Value(); }

private:
    bool Held(Engine::Key a, Engine::Key b) const { return _held.count(a) || _held.count(b); }
    std::set<Engine::Key> _held;
    KeyboardAxis _vertical, _horizontal;
};

}  // namespace View
