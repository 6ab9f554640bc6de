/*
 * Picks the camera that draws the screen and turns screen positions into viewport fractions.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

namespace Engine {

Camera* Camera::Drawn(const Scene& scene) {
    Camera* best = nullptr;
    // A strict comparison keeps the first found among equal depths.
    for (auto* c : scene.FindAll<Camera>())
        if (c->IsEnabled() && c->FullScreen() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
    Vec2 size = Input::ScreenSize();
    return {screen.x / size.x, screen.y / size.y};
}

}  // namespace Engine
