#include "controls/RearMirror.h"

#include "controls/CarBody.h"
#include "controls/Speedometer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

void RearMirror::OnStarted() { Show(false); }

void RearMirror::Show(bool on) {
    _shown = on;
    if (view) view->SetShown(on);
    if (frame) frame->SetShown(on);
}

void RearMirror::OnFrame() {
    // The car is made by the spawner's start; it is found on a later frame.
    if (!_car) _car = GetScene().FindFirst<Kit::VehicleController>();
    auto* car = _car.Get();
    const bool reversing = car && Speedometer::Reversing(*car);
    if (reversing != _shown) Show(reversing);
    if (!reversing || !view) return;
    // Over the roof at the back, looking the way the car reverses.
    const CarBody box = BodyOf(*car);
    const auto& body = car->GetTransform();
    auto& t = view->GetTransform();
    t.SetPosition(body.TransformPoint(
        {box.centre.x, box.centre.y + box.size.y / 2 + _overRoof, box.centre.z - box.size.z / 4}));
    t.SetRotation(body.Rotation() * Engine::FromEuler({_lookDown, 180, 0}));
}

}  // namespace Ravelo::Controls
