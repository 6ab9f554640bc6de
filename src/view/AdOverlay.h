#pragma once
// The ad SDK simulator's adverts in the window, drawn over everything else: the banner at the top
// centre at its standard size, and a full-screen advert as a card of the game's own (its car, its
// name) with a countdown, and a close button once the advert may be skipped. A press on the close
// button closes the advert, a press elsewhere on the card or on the banner clicks it. Without a
// mouse, Escape, Enter or Space, or the pad's B or A, press the close button once it shows; while
// the advert is on screen those keys do not reach the scene under it.
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "view/UiPainter.h"

namespace View {

inline constexpr Engine::Rect AdCloseButton{1120, 648, 140, 52};

// An overlay drawer (view/Overlays.h): draws, then takes the presses.
void DrawAdverts(Engine::Scene& scene, UiPainter& painter);
// Draws them only: a replay takes their presses once a frame, whether it draws that frame or not
// (a frame played fast, a picture drawn again while paused).
void PaintAdverts(Engine::Scene& scene, UiPainter& painter);
// The card's and the banner's presses of this frame, once it is drawn. A press or key of the
// frame in which the advert came up was meant for what lay beneath (the button that opened it):
// the card takes presses from its second frame on.
void TakeAdvertPresses();
// Tells the engine's focus that a full-screen advert covers the scene (once, with the overlay).
void CoverScenesWithAdverts();

}  // namespace View
