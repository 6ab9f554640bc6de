/*
 * Turns the pointer's movement between held frames into two angles and a distance, then places the
 * camera from them around the car and aims it there.
 */
#include "controls/CameraDrag.h"

#include <algorithm>

#include "controls/OrbitMath.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Controls {

void CameraDrag::OnStarted() { _camera = Owner().Get<Engine::Camera>(); }

void CameraDrag::OnFrame() {
    if (!_camera) return;
    const Engine::Vec3 pointer = PointerOnViewport(*_camera);
    // Starting from the press point makes the first step zero; otherwise the view would jump by
    // the distance from the last release.
    if (Engine::Input::ButtonWentDown()) _previousPos = pointer;
    if (Engine::Input::ButtonHeld()) {
        Orbit(_previousPos - pointer);
        _previousPos = pointer;
    }
}

void CameraDrag::Orbit(Engine::Vec3 dir) {
    // The step is previous minus present, so at speed 180 a drag of half the width to the right
    // adds 90 degrees.
    _xAngle -= _rotationSpeed * dir.x;
    _yAngle = std::clamp(_yAngle - _rotationSpeed * dir.y, -_maxY, _minY);
    _radius = std::clamp(_radius - Engine::Input::Scroll().y, 1.f, 10.f);
    if (_xAngle > 360) _xAngle -= 360;
    else if (_xAngle < 0) _xAngle += 360;
    if (!_carTransform) return;
    Engine::Vec3 car = _carTransform->Position();
    GetTransform().SetPosition(car + OrbitOffset(_yAngle, _xAngle, _radius));
    GetTransform().LookAt(car);
}

// The camera faces the car, so its yaw lies half a turn from the orbit angle. A yaw of 90 gives
// -90, which the next Orbit wraps to 270 if the pointer has not moved.
void CameraDrag::SetAngles() {
    Engine::Vec3 euler = GetTransform().EulerAngles();
    _yAngle = -euler.x;
    _xAngle = euler.y - 180;
}

}  // namespace Ravelo::Controls
