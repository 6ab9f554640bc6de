#include "controls/ObjectRotation.h"

#include <algorithm>

#include "controls/OrbitMath.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Menu {

Engine::Vec3 ObjectRotation::Viewport() const {
    return Engine::Vec3(_camera->ScreenToViewport(Engine::Input::PointerPosition()), 0);
}

void ObjectRotation::OnFrame() {
    if (!_camera) return;
    Engine::Transform& self = GetTransform();
    if (Engine::Input::ButtonWentDown()) _previousPos = Viewport();
    if (!Engine::Input::ButtonHeld()) {
        self.RotateAxis(Engine::Up, _rotationSpeed * Engine::Time::Delta());
        return;
    }
    Engine::Vec3 dir = _previousPos - Viewport();
    // The drag factor is a fixed 180 degrees per screen, not the idle speed.
    _angleY = std::clamp(_angleY - 180 * dir.y, -_maxY, _minY);
    _radius = std::clamp(_radius - Engine::Input::Scroll().y, 1.f, 10.f);
    Engine::Vec3 centre = self.Position();
    _camera->GetTransform().SetPosition(centre + OrbitOffset(_angleY, _angleX, _radius));
    _camera->GetTransform().LookAt(centre);
    self.RotateAxis(Engine::Up, dir.x * 180);
    _previousPos = Viewport();
}

}  // namespace Ravelo::Menu
