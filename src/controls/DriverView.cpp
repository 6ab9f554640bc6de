#include "controls/DriverView.h"

#include "controls/CarBody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

Engine::Vec3 DriverView::EyePoint(Engine::Vec3 boxCentre, Engine::Vec3 boxSize, float heightFraction,
                                  float forwardFraction) {
    const float underside = boxCentre.y - boxSize.y / 2;
    return {boxCentre.x, underside + boxSize.y * heightFraction, boxCentre.z + boxSize.z * forwardFraction};
}

// Shown again after another view, it is in place before the frame is drawn.
void DriverView::OnEnabled() { Follow(); }

void DriverView::OnFrame() { Follow(); }

void DriverView::Follow() {
    // The car is made by the spawner's start; it is found on a later frame.
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    auto* car = _car.Get();
    if (!car) return;
    const CarBody box = BodyOf(*car);
    const auto& body = car->GetTransform();
    GetTransform().SetPosition(body.TransformPoint(EyePoint(box.centre, box.size, _eyeHeight, _eyeForward)));
    GetTransform().SetRotation(body.Rotation() * Engine::FromEuler({_lookDown, 0, 0}));
}

}  // namespace Ravelo::Controls
