#include "scenes/play/CarLooks.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/TouchEvents.h"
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

CarLooks::Lit CarLooks::Indicating(float speed, float steer, double t, double hazardsUntil) {
    // On for the first half of each period.
    const bool on = std::fmod(t * BlinkHertz, 1.0) < 0.5;
    if (t < hazardsUntil) return {on, on};
    if (std::abs(speed) >= IndicateBelow || std::abs(speed) < Standing || std::abs(steer) < IndicateSteer) return {};
    return {on && steer < 0, on && steer > 0};
}

void CarLooks::OnCreated() { Kit::TouchEvents::OnTouch.Subscribe<&CarLooks::Touched>(this); }

void CarLooks::OnDestroyed() { Kit::TouchEvents::OnTouch.Unsubscribe<&CarLooks::Touched>(this); }

// Touches are the player's car's alone: a car without a controller (on the stand, parked) keeps
// its hazards off.
void CarLooks::Touched(Engine::Vec3) {
    if (Owner().Get<Kit::VehicleController>()) _hazardsUntil = Engine::Time::Now() + HazardSeconds;
}

void CarLooks::OnFrame() {
    auto* car = Owner().Get<Kit::VehicleController>();
    // A car without a controller (on the stand) rolls as far as its root moves along its nose.
    const Engine::Vec3 at = GetTransform().LocalPosition();
    const float dt = static_cast<float>(Engine::Time::Delta());
    const float moved = dt > 0 && _placed ? glm::dot(at - _lastAt, Engine::Forward) / dt : 0.f;
    _lastAt = at;
    _placed = true;
    const float speed = car ? car->ForwardSpeed() : moved;
    const float throttle = car ? car->Throttle() : 0.f;
    const float steer = car ? car->Steer() : 0.f;
    const float wheelAngle = car ? car->WheelAngle() : standSteer;  // degrees, as the kit turns the wheels
    // A held car's wheels stand still with it.
    const float rolling = car && car->held ? 0.f : speed;
    _roll = std::fmod(_roll + glm::degrees(rolling * Engine::Time::Delta() / std::max(0.05f, wheelRadius)), 360.f);
    for (const Wheel& w : wheels)
        if (w.pivot) w.pivot->SetLocalEulerAngles({_roll, w.front ? wheelAngle : 0.f, 0});
    if (brakeLamp) brakeLamp->brightness = car && IsBraking(speed, throttle, car->Handbrake()) ? Braking : TailOn;
    if (reverseLamp) reverseLamp->brightness = car && IsReversing(speed, throttle) ? Reversing : 0.f;
    if (headLamp) headLamp->brightness = 1.2f;
    const Lit lit = Indicating(speed, steer, Engine::Time::Now(), _hazardsUntil);
    if (indicators[0]) indicators[0]->brightness = lit.left ? Blinking : 0.f;
    if (indicators[1]) indicators[1]->brightness = lit.right ? Blinking : 0.f;
    if (steeringWheel) steeringWheel->SetLocalEulerAngles({steeringWheelTilt, 0, wheelAngle * SteeringRatio});
}

}  // namespace Ravelo::Scenes
