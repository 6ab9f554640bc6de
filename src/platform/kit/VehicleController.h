#pragma once
// The vehicle controller of the kit: a car on a Bullet raycast vehicle with four wheels. The game
// hands it throttle, steer and handbrake once a frame; it applies them in its own frame step.
// While canControl is off it ignores them. Finding it in a scene finds the player's car.
#include "platform/engine/Component.h"
#include "platform/kit/CarSettings.h"

namespace Kit {

class VehicleController : public Engine::Component {
public:
    VehicleController() = default;
    explicit VehicleController(const CarSettings& s) : settings(s), enginePower(s.enginePower) {}

    CarSettings settings;
    // Drive force at full throttle, newtons; a finish volume sets it to 0.
    float enginePower = 5000;
    bool canControl = true;

    // throttle -1..+1 (negative drives backwards), steer -1..+1 (positive to the right).
    void SetInputs(float throttle, float steer, bool handbrake);
    float Throttle() const { return _throttle; }
    float Steer() const { return _steer; }
    bool Handbrake() const { return _handbrake; }
    // Signed speed along the car's forward axis, metres per second.
    float ForwardSpeed() const;

protected:
    float _throttle = 0, _steer = 0;
    bool _handbrake = false;
};

}  // namespace Kit
