/*
 * While the button is held, the pointer's movement since the last frame becomes a pitch and a yaw
 * on the object's present rotation. Start picks the camera that measures the pointer; without it
 * or a target, frames do nothing.
 */
#include "controls/MenuCameraMovement.h"

#include "controls/OrbitMath.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

namespace Ravelo::Controls {

void MenuCameraMovement::OnStarted() {
    if (_target) {
        Engine::Vec3 t = _target->Position();
        _targetPosition = {t.x, t.y, t.z - _distance};
    }
    Engine::SceneObject* main = GetScene().FindByTag("MainCamera");
    _camera = main ? main->Get<Engine::Camera>() : GetScene().FindFirst<Engine::Camera>();
}

void MenuCameraMovement::OnFrame() {
    if (!_camera || !_target) return;
    const Engine::Vec3 v = PointerOnViewport(*_camera);
    // The press point becomes the reference, so a new drag starts from no movement instead of
    // jumping from the last one's end.
    if (Engine::Input::ButtonWentDown()) _previousPosition = v;
    if (!Engine::Input::ButtonHeld()) return;
    Engine::Transform& self = GetTransform();
    self.SetPosition(_target->Position());
    self.RotateAxis(Engine::Right, _sensitivity * ((_previousPosition.y - v.y) * static_cast<float>(_maxAngle)));
    // With the defaults, a drag over a quarter of the width turns 0.25 * 180 = 45 degrees.
    self.RotateAxis(Engine::Up, -(_sensitivity * ((_previousPosition.x - v.x) * static_cast<float>(_maxAngle))), false);
    self.Translate(_targetPosition);
    _previousPosition = v;
}

}  // namespace Ravelo::Controls
