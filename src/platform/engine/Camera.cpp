#include "platform/engine/Camera.h"

#include "platform/engine/Input.h"

namespace Engine {

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
    Vec2 size = Input::ScreenSize();
    return {screen.x / size.x, screen.y / size.y};
}

}  // namespace Engine
