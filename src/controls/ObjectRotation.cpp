/*
 * Untouched, the object spins at its idle speed; held, a sideways drag spins it, while an upright
 * drag and the scroll set the camera's pitch and distance. The camera is placed and aimed only in
 * held frames.
 */
#include "controls/ObjectRotation.h"

#include <algorithm>

#include "controls/OrbitMath.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

void ObjectRotation::OnFrame() {
    if (!_camera) return;
    Engine::Transform& self = GetTransform();
    const Engine::Vec3 pointer = PointerOnViewport(*_camera);
    if (Engine::Input::ButtonWentDown()) _previousPos = pointer;
    if (!Engine::Input::ButtonHeld()) {
        self.RotateAxis(Engine::Up, _rotationSpeed * Engine::Time::Delta());
        return;
    }
    // This points from the new pointer back to the last, so dragging up by 0.1 adds 18 degrees of
    // pitch and lowers the camera towards _minY.
    Engine::Vec3 dir = _previousPos - pointer;
    // The drag factor is a fixed 180 degrees per screen, not the idle speed.
    _angleY = std::clamp(_angleY - 180 * dir.y, -_maxY, _minY);
    _radius = std::clamp(_radius - Engine::Input::Scroll().y, 1.f, 10.f);
    Engine::Vec3 centre = self.Position();
    _camera->GetTransform().SetPosition(centre + OrbitOffset(_angleY, _angleX, _radius));
    _camera->GetTransform().LookAt(centre);
    self.RotateAxis(Engine::Up, dir.x * 180);
    _previousPos = pointer;
}

}  // namespace Ravelo::Controls
