#pragma once
// A camera: the view drawn from its object's position and orientation, full screen or, as an
// inset over the full-screen picture (a mirror), in a part of it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class Scene;

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f, farPlane = 1000;
    Color background{0.53f, 0.72f, 0.9f, 1};
    // The sun's and the sky's share of the light: 1 by day, near 0 at night, when the lamps
    // (Engine::Lamp) light the scene.
    float daylight = 1;
    int depth = 0;  // among shown full-screen cameras the highest depth draws the screen
    // The part of the screen drawn into, 0..1 from the left and bottom edges. A camera with a
    // smaller part draws an inset: after the screen's picture and its image effects, over them,
    // without shadows and with a shorter reach.
    Rect viewport{0, 0, 1, 1};
    bool mirrored = false;  // left and right swapped, as a mirror shows them

    bool FullScreen() const { return viewport.x <= 0 && viewport.y <= 0 && viewport.w >= 1 && viewport.h >= 1; }

    // The camera the window draws the screen with: the enabled full-screen one of the highest
    // depth, the first in scene order among equals; null when none is.
    static Camera* Drawn(const Scene& scene);

    // Viewport coordinates (0..1 from the left and bottom edges) of a screen position.
    Vec2 ScreenToViewport(Vec2 screen) const;
};

}  // namespace Engine
