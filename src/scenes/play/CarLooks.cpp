#include "scenes/play/CarLooks.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Scenes {

namespace {
// Below this speed a car counts as standing, metres per second.
constexpr float Standing = 0.3f;
}  // namespace

bool CarLooks::IsBraking(float speed, float throttle, bool handbrake) {
    if (handbrake) return true;
    // Throttle against the way the car rolls brakes it.
    return (speed > Standing && throttle < -0.05f) || (speed < -Standing && throttle > 0.05f);
}

bool CarLooks::IsReversing(float speed, float throttle) {
    return speed < -Standing || (speed <= Standing && throttle < -0.05f);
}

void CarLooks::OnFrame() {
    auto* car = Owner().Get<Kit::VehicleController>();
    const float speed = car ? car->ForwardSpeed() : 0.f;
    const float throttle = car ? car->Throttle() : 0.f;
    const float steer = car ? car->Steer() : 0.f;
    _roll = std::fmod(_roll + glm::degrees(speed * Engine::Time::Delta() / std::max(0.05f, wheelRadius)), 360.f);
    for (const Wheel& w : wheels)
        if (w.pivot) w.pivot->SetLocalEulerAngles({_roll, w.front ? steer * maxSteer : 0.f, 0});
    if (brakeLamp) brakeLamp->brightness = car && IsBraking(speed, throttle, car->Handbrake()) ? Braking : TailOn;
    if (reverseLamp) reverseLamp->brightness = car && IsReversing(speed, throttle) ? Reversing : 0.f;
    if (headLamp) headLamp->brightness = 1.2f;
}

}  // namespace Ravelo::Scenes
