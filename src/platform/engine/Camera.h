#pragma once
// A camera: the view drawn from its object's position and orientation, full screen.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class Scene;

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f, farPlane = 1000;
    Color background{0.53f, 0.72f, 0.9f, 1};
    int depth = 0;  // among shown cameras the highest depth draws

    // The camera the window draws: the enabled one of the highest depth, the first in scene
    // order among equals; null when none is.
    static Camera* Drawn(const Scene& scene);

    // Viewport coordinates (0..1 from the left and bottom edges) of a screen position.
    Vec2 ScreenToViewport(Vec2 screen) const;
};

}  // namespace Engine
