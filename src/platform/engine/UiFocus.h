#pragma once
// Menus without a mouse: a focus that rests on one of the shown, interactable buttons of the
// scene and moves with the keys or the pad, run by the runtime after the input is latched.
//   Tab / Shift+Tab       the next / previous button in reading order (top left to bottom right)
//   arrows, D-pad, stick  the nearest button that way
//   Enter, Space, pad A   taps the focused button
//   Escape, pad B         presses the shown button that closes its window (closesWindow)
// While the play scene drives the car (ClaimDrivingKeys) the arrows, Space, A and the stick are
// the car's, unless a window is open; Tab, Enter and the D-pad still move and tap the focus.
// The focus is shown (Visible) from the first focus key on, and hidden again by the mouse or a
// finger.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class Scene;
class UiButton;

class UiFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    // The buttons the focus may rest on: shown, interactable, focusable, with a rect, and the
    // topmost under their own centre (not covered by a window). In reading order.
    static std::vector<UiButton*> Candidates(Scene& scene);
    // The focused button, when it is still a candidate; else null.
    static UiButton* Focused(Scene& scene);
    static bool Visible();

    static void Next(Scene& scene, bool backwards = false);
    static void Move(Scene& scene, Direction d);
    // Clicks the focused button. With none focused, or the focus not shown yet, it only shows
    // the focus (on the first button) and says false.
    static bool Tap(Scene& scene);
    // Clicks the topmost shown, interactable button that closes its window; false when none.
    static bool CloseWindow(Scene& scene);
    // A window is open: some shown, interactable button closes one.
    static bool WindowOpen(Scene& scene);

    // The play scene calls it every frame it drives a car with the keys and the pad.
    static void ClaimDrivingKeys();
    // Something drawn over the scene that takes the keys while it says so (a full-screen advert
    // of the window): then the focus keys, Escape and Start leave the scene alone.
    static void SetCover(std::function<bool()> covered);
    static bool Covered();

    // After the latch: reads the focus keys and the pad.
    static void AfterLatch(Scene* scene);
    static void Reset();
};

}  // namespace Engine
