#pragma once
// The vehicle controller of the kit: a car on a Bullet raycast vehicle with four wheels. The game
// hands it throttle, steer and handbrake once a frame; it applies them in its own frame step.
// While canControl is off it ignores them. Finding it in a scene finds the player's car.
// It needs an Engine::Body and the car's box colliders on its own object: it takes the body's
// mass from the settings, lowers its centre of mass and hangs the wheels under the boxes.
//
// How the inputs become motion: an engine with a torque curve behind an automatic gearbox
// (Gear(), EngineRpm()); throttle against the motion brakes, and at a stand it picks the way
// (D or R) the car drives. Off the throttle the car coasts against rolling resistance, air and
// engine braking down to the idle's creep, which keeps it rolling at walking pace until it is
// braked; a car at a stand with no throttle is held (N). The front wheels turn at a steering
// rate towards a lock that shrinks with speed.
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

class VehicleController final : public Engine::Component {
public:
    VehicleController();
    explicit VehicleController(const CarSettings& s);
    ~VehicleController() override;

    CarSettings settings;
    // Drive force at full throttle (see CarSettings), newtons; a finish volume sets it to 0,
    // which takes the creep away too.
    float enginePower = 5000;
    bool canControl = true;
    // A held car (a pause) stands frozen in its motion and takes no input, whatever canControl
    // says: letting go gives back its velocity, wheel spin, steering and gear as they were.
    bool held = false;

    // Restitution and friction of the body against what it hits: a car glances off a wall.
    static constexpr float BodyRestitution = 0.1f;
    static constexpr float BodyFriction = 0.1f;
    // Below this speed (metres per second) the car counts as stopped: throttle either way drives.
    static constexpr float StopSpeed = 0.3f;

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

    // The gear engaged: -1 reverse, 0 neutral (held at a stand), 1.. the forward gear.
    int Gear() const { return _direction < 0 ? -1 : _direction > 0 ? _gear : 0; }
    float EngineRpm() const { return _rpm; }
    // The front wheels' angle now, degrees, positive to the right.
    float WheelAngle() const { return _wheelAngle; }

    // Share of the full lock the steering gives at a speed (m/s): 1 at walking pace, the car's
    // highSpeedSteer at 80 km/h, less beyond.
    static float SteerShare(const CarSettings& s, float speed);
    // Ratio of a forward gear (1..gears) of the car's gearbox.
    static float GearRatio(const CarSettings& s, int gear);
    // The engine's torque at some revs as a share of its peak (0 past the redline).
    static float TorqueShare(const CarSettings& s, float rpm);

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
    void Shift(float speed, float throttle, float dt);
    // Before each physics step: freezes the car when it is held, gives its motion back when it
    // is let go, and runs the raycast vehicle while it is not.
    void PreStep(double step);
    void Thaw();
    std::unique_ptr<Vehicle> _vehicle;

    int _direction = 0;  // -1 R, 0 N, +1 D
    int _gear = 1;
    float _rpm = 0;
    float _wheelAngle = 0;
    float _sinceShift = 0;  // seconds since the last change of gear
};

}  // namespace Kit
