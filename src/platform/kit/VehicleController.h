#pragma once
// The vehicle controller of the kit: a car on a Bullet raycast vehicle with four wheels. The game
// hands it throttle, steer and handbrake once a frame; it applies them in its own frame step.
// While canControl is off it ignores them. Finding it in a scene finds the player's car.
// It needs an Engine::Body and the car's box colliders on its own object: it takes the body's
// mass from the settings, lowers its centre of mass and hangs the wheels under the boxes.
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/CarSettings.h"

class btRaycastVehicle;

namespace Kit {

// The box round a car's body: the union of the box colliders on its object (one box, or a
// compound of boxes close to the body's shape), in the object's frame.
struct BodyBounds {
    Engine::Vec3 centre{0}, size{0};
};
std::optional<BodyBounds> BodyBoundsOf(const Engine::SceneObject& car);

class VehicleController : public Engine::Component {
public:
    VehicleController();
    explicit VehicleController(const CarSettings& s);
    ~VehicleController() override;

    CarSettings settings;
    // Drive force at full throttle, newtons; a finish volume sets it to 0.
    float enginePower = 5000;
    bool canControl = true;
    // A held car (a pause) keeps its brakes on and takes no input, whatever canControl says.
    bool held = false;

    // throttle -1..+1 (negative drives backwards), steer -1..+1 (positive to the right).
    void SetInputs(float throttle, float steer, bool handbrake);
    float Throttle() const { return _throttle; }
    float Steer() const { return _steer; }
    bool Handbrake() const { return _handbrake; }
    // Signed speed along the car's forward axis, metres per second.
    float ForwardSpeed() const;
    // Wheels whose ray found the ground at the last step (0 before the vehicle is made).
    int WheelsOnGround() const;
    // The Bullet vehicle while the controller is enabled, else null (for benchmarks and tests).
    const btRaycastVehicle* NativeVehicle() const;

protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

    float _throttle = 0, _steer = 0;
    bool _handbrake = false;

private:
    struct Vehicle;  // the Bullet raycast vehicle, while the controller is enabled
    void MakeVehicle();
    void Drive();
    std::unique_ptr<Vehicle> _vehicle;
};

}  // namespace Kit
