#pragma once
// The player's car's body box in the car's own frame: the box round its colliders when it has
// them (centred over the wheels' travel), else the kit's settings' size about the car's origin.
#include "platform/engine/Math.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

struct CarBody {
    Engine::Vec3 centre{0}, size{0};  // metres
};

inline CarBody BodyOf(const Kit::VehicleController& car) {
    if (const auto bounds = Kit::BodyBoundsOf(car.Owner())) return {bounds->centre, bounds->size};
    return {Engine::Vec3(0), car.settings.size};
}

}  // namespace Ravelo::Controls
