#pragma once
// What the window draws over the scene's UI, in order: the scene transition's cover first, then
// every drawer added here (the ad SDK simulator's full-screen adverts and banner).
#include <functional>
#include <vector>

#include "platform/engine/Scene.h"
#include "view/UiPainter.h"

namespace View {

using OverlayDrawer = std::function<void(Engine::Scene& scene, UiPainter& painter)>;

void AddOverlay(OverlayDrawer drawer);
const std::vector<OverlayDrawer>& Overlays();
void ClearOverlays();

}  // namespace View
