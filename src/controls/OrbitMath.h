#pragma once
// The geometry shared by the garage's drag cameras: the pointer on a camera's viewport and the
// offset of an orbiting camera from its centre.
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Ravelo::Controls {

// The pointer in the camera's viewport, 0..1 across and up; z is 0.
inline Engine::Vec3 PointerOnViewport(const Engine::Camera& camera) {
    return Engine::Vec3(camera.ScreenToViewport(Engine::Input::PointerPosition()), 0);
}

// pitch and yaw in degrees, radius in metres; a negative pitch lifts the camera.
inline Engine::Vec3 OrbitOffset(float pitch, float yaw, float radius) {
    constexpr float DegToRad = 3.14159265358979f / 180.f;
    const float p = pitch * DegToRad, y = yaw * DegToRad;
    return {radius * std::cos(p) * std::sin(y), -radius * std::sin(p), radius * std::cos(p) * std::cos(y)};
}

}  // namespace Ravelo::Controls
