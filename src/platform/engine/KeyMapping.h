#pragma once
// The keyboard as the game reads it, the same for the window's keys and a script's `key`
// commands: the runtime applies it at the start of every frame, so feeders only feed raw keys.
// The keys are the player's bindings (KeyBindings.h); by default:
//   W/Up and S/Down    the axis "Vertical", rising over a third of a second, at rest the
//                      moment the key is let go
//   D/Right and A/Left the axis "Horizontal", likewise
//   Space, C           read as actions by the game (the handbrake held, the camera switched)
//   Escape             closes the shown window (UiFocus), else clicks the shown button named
//                      PauseButton, where the scene has one; the pad's Start clicks that too
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

namespace Engine {

// A keyboard axis: rises towards the pressed direction, as players expect of keys standing
// in for a stick, and is at rest as soon as the keys are let go: the game reads any throttle
// as full, so an axis falling back slowly would brake or drive on after the key came up (the
// car's own steering rate eases the wheels back). Reversing snaps through zero at once.
class KeyboardAxis {
public:
    static constexpr float Sensitivity = 3;  // units per second towards a pressed direction
    static constexpr float Gravity = 1000;   // units per second back to rest: at once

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
bool ClickPauseButton(Scene& scene);

class KeyMapping {
public:
    // Feeds "Vertical" and "Horizontal" from the keys fed so far, for a frame of dt seconds of
    // real time; an axis that stays at rest is not fed again, so other feeders (a script's
    // `axis`, the autopilot) keep it. The runtime calls it before the input is latched.
    static void Advance(float dt);
    // After the latch: Escape pressed this frame closes the shown window or clicks the scene's
    // pause button; the pad's Start clicks the pause button.
    static void AfterLatch(Scene* scene);
    // Both axes back to rest (a new run).
    static void Reset();

    static float Vertical();
    static float Horizontal();
};

}  // namespace Engine
