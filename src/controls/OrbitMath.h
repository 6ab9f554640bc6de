#pragma once
// The offset of an orbiting camera from its centre, shared by the garage's drag cameras.
#include <cmath>

#include "platform/engine/Math.h"

namespace Ravelo::Menu {

// pitch and yaw in degrees, radius in metres; a negative pitch lifts the camera.
inline Engine::Vec3 OrbitOffset(float pitch, float yaw, float radius) {
    constexpr float DegToRad = 3.14159265358979f / 180.f;
    const float p = pitch * DegToRad, y = yaw * DegToRad;
    return {radius * std::cos(p) * std::sin(y), -radius * std::sin(p), radius * std::cos(p) * std::cos(y)};
}

}  // namespace Ravelo::Menu
