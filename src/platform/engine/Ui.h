#pragma once
// Pointer dispatch over the UI elements of the live scene.
#include <string>

#include "platform/engine/Math.h"

namespace Engine {

class Scene;
class SceneObject;
class UiButton;

class Ui {
public:
    // Canvas point of a screen position (the canvas stretches over the screen).
    static Vec2 ToCanvas(Vec2 screen);
    // The topmost element that catches the pointer at a canvas point, or null.
    static SceneObject* HitTest(Scene& scene, Vec2 canvasPoint);
    // The button that a press at the point would press: the hit element's or its parents'.
    static UiButton* ButtonAt(Scene& scene, Vec2 canvasPoint);
    // Whether a pointer (touch id; the mouse is 0) is over a UI element now.
    static bool IsPointerOverUi(int pointerId = 0);
    // Interactable itself and not under a canvas group that turned interaction off.
    static bool IsInteractable(const UiButton& b);
    // Effective alpha from the canvas groups above.
    static float Alpha(const SceneObject& o);
    // Step 2 of a frame, after the start pass: presses and releases of the latched input.
    static void Dispatch(Scene& scene);
    // While something lies over the whole canvas (a full-screen advert), no press, focus key or
    // pad button reaches the scene's buttons and the pointer counts as over UI.
    static void SetCovered(bool covered);
    static bool IsCovered();
    static void Reset();
};

}  // namespace Engine
