#pragma once
// The scene's UI over the 3D picture: every shown element with a layout rect, in (layer, scene
// order), images, button looks and text labels, faded by their canvas groups.
#include "platform/engine/Scene.h"
#include "view/UiPainter.h"

namespace View {

// How a button shows its state, applied to the button and everything under it.
inline constexpr float DisabledShade = 0.55f;  // colour and alpha of a button that does not click
inline constexpr float PressedShade = 0.72f;   // colour of a button held down
inline constexpr float HoverLift = 0.14f;      // share of the way to white of the face under the mouse

// The focus of the menus without a mouse: a frame round the focused button, over everything.
inline constexpr float FocusFrameWidth = 5;
inline constexpr Engine::Color FocusColor{1, 0.82f, 0.2f, 1};

void DrawUi(Engine::Scene& scene, UiPainter& painter);
// Called by DrawUi last; a frame only while the focus is shown.
void DrawFocus(Engine::Scene& scene, UiPainter& painter);

}  // namespace View
