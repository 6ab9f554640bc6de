#include "platform/kit/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/ContactMaterial.h"
#include "platform/kit/WheelRays.h"

namespace Kit {

namespace {

constexpr float DegToRad = 3.14159265f / 180.f;
constexpr float RpmPerRadianPerSecond = 60.f / (2 * 3.14159265f);
constexpr float Gravity = 9.81f;
// Rolling resistance as a share of the car's weight, and the air's drag per kilogram of car
// (half the air's density times a small car's drag area, over a ton): together about
// 0.25 m/s² at town speed, before engine braking.
constexpr float RollingResistance = 0.015f;
constexpr float AirDragPerKg = 0.5f * 1.2f * 0.7f / 1000.f;
// How firmly the idle holds the creep speed: m/s² per m/s short of it, and its most.
constexpr float CreepGain = 3;
constexpr float MostCreepAccel = 2;
// Share of the brake force that holds a car at a stand with no throttle, and that stops a
// car whose control was taken away.
constexpr float HoldBrake = 0.5f;
// The handbrake locks the rear wheels alone, and their grip drops while they slide, so a turn
// on the handbrake swings the tail round.
constexpr float HandbrakeRearGrip = 0.45f;
// Height of the centre of mass above the bottom of the body box, as a share of its height.
constexpr float CenterOfMassHeight = 0.2f;
// Share of a wheel's side force that rolls the body; below 1 keeps the car from tipping in turns.
constexpr float RollInfluence = 0.1f;
// The steering turns back towards the middle faster than it turns out, as a car's castor does.
constexpr float SteerReturnFactor = 2.5f;
// Gear changes: shares of the redline where the box shifts, by throttle; a gear holds at least
// this long, so the box never hunts.
constexpr float UpshiftDriving = 0.88f, DownshiftDriving = 0.4f;
constexpr float UpshiftCoasting = 0.5f, DownshiftCoasting = 0.2f;
constexpr float LeastGearSeconds = 0.4f;
// Under throttle from a stand the converter lets the engine run this share of its peak revs.
constexpr float LaunchShare = 0.6f;
// Speed-sensitive steering: full lock up to walking pace, less as the car goes faster.
constexpr float FullLockSpeed = 2.0f, Kmh80 = 80 / 3.6f;

}  // namespace

struct VehicleController::Vehicle {
    Vehicle(btDynamicsWorld& w, btRigidBody& chassis) : world(w), rays(w, chassis), car(tuning, &chassis, &rays) {}
    btDynamicsWorld& world;
    btRaycastVehicle::btVehicleTuning tuning;
    WheelRays rays;
    btRaycastVehicle car;
    // The car is updated before every step rather than after it, as Bullet's actions are: the
    // solver then sees the suspension's push together with gravity, so a car standing on its
    // wheels shows no velocity and can fall asleep.
    Engine::PreStepHook update;
    // While held: the motion it had, given back when it is let go.
    bool frozen = false;
    btVector3 linear{0, 0, 0}, angular{0, 0, 0};
    std::vector<btScalar> spin;
};

VehicleController::VehicleController() = default;
VehicleController::VehicleController(const CarSettings& s) : settings(s), enginePower(s.enginePower) {}
VehicleController::~VehicleController() = default;

void VehicleController::SetInputs(float throttle, float steer, bool handbrake) {
    _throttle = std::clamp(throttle, -1.f, 1.f);
    _steer = std::clamp(steer, -1.f, 1.f);
    _handbrake = handbrake;
}

float VehicleController::ForwardSpeed() const {
    auto* body = Owner().Get<Engine::Body>();
    if (!body) return 0;
    // A held car reports the speed it will go on with.
    if (_vehicle && _vehicle->frozen) {
        const btVector3& v = _vehicle->linear;
        return glm::dot(Engine::Vec3(v.x(), v.y(), v.z()), GetTransform().Forward());
    }
    return glm::dot(body->Velocity(), GetTransform().Forward());
}

int VehicleController::WheelsOnGround() const {
    if (!_vehicle) return 0;
    int n = 0;
    for (int i = 0; i < _vehicle->car.getNumWheels(); ++i)
        if (_vehicle->car.getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

const btRaycastVehicle* VehicleController::NativeVehicle() const { return _vehicle ? &_vehicle->car : nullptr; }

float VehicleController::SteerShare(const CarSettings& s, float speed) {
    const float share80 = std::clamp(s.highSpeedSteer, 0.01f, 1.f);
    if (share80 >= 1) return 1;
    // 1 / (1 + (over / k)²): the lock falls about as the square of the speed, as the grip a
    // turn needs grows, and reaches highSpeedSteer at 80 km/h.
    const float over = std::max(0.f, std::abs(speed) - FullLockSpeed);
    const float k = (Kmh80 - FullLockSpeed) * std::sqrt(share80 / (1 - share80));
    const float x = over / k;
    return 1 / (1 + x * x);
}

float VehicleController::GearRatio(const CarSettings& s, int gear) {
    const int n = std::max(1, static_cast<int>(s.gears));
    const float t = n > 1 ? static_cast<float>(std::clamp(gear, 1, n) - 1) / static_cast<float>(n - 1) : 0.f;
    return s.firstGear * std::pow(s.topGear / s.firstGear, t);
}

float VehicleController::TorqueShare(const CarSettings& s, float rpm) {
    if (rpm > s.redlineRpm) return 0;
    if (rpm <= s.peakRpm) {
        const float t = std::clamp((rpm - s.idleRpm) / std::max(1.f, s.peakRpm - s.idleRpm), 0.f, 1.f);
        return 0.7f + 0.3f * t;
    }
    const float t = (rpm - s.peakRpm) / std::max(1.f, s.redlineRpm - s.peakRpm);
    return 1 - 0.2f * t;
}

void VehicleController::OnEnabled() { MakeVehicle(); }

void VehicleController::OnDisabled() {
    if (!_vehicle) return;
    // Taken out of the world while held, the body keeps the motion it was held with.
    if (_vehicle->frozen) Thaw();
    _vehicle.reset();
}

void VehicleController::OnFrame() {
    if (!_vehicle) MakeVehicle();  // the body may have been enabled after this controller
    if (_vehicle) Drive();
}

std::optional<BodyBounds> BodyBoundsOf(const Engine::SceneObject& car) {
    // Read every frame by the driving aids: the components looked through in place, no list made.
    Engine::Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const auto& c : car.Components()) {
        const Engine::Component& component = *c;
        if (typeid(component) != typeid(Engine::BoxCollider)) continue;  // a final type
        const auto* box = static_cast<const Engine::BoxCollider*>(&component);
        if (box->isTrigger.Get()) continue;
        low = glm::min(low, box->center.Get() - box->size.Get() / 2.f);
        high = glm::max(high, box->center.Get() + box->size.Get() / 2.f);
    }
    if (low.x > high.x) return std::nullopt;
    return BodyBounds{(low + high) / 2.f, high - low};
}

void VehicleController::MakeVehicle() {
    auto* body = Owner().Get<Engine::Body>();
    btRigidBody* chassis = body ? body->Native() : nullptr;
    if (!chassis) return;

    // The wheels hang under the body's boxes; without one, under a box of the settings' size.
    Engine::Vec3 boxCenter{0}, boxSize = settings.size;
    if (const auto bounds = BodyBoundsOf(Owner())) {
        boxCenter = bounds->centre;
        boxSize = bounds->size;
    }
    float bottom = boxCenter.y - boxSize.y / 2;
    body->mass = settings.mass;
    body->centerOfMass = {boxCenter.x, bottom + boxSize.y * CenterOfMassHeight, boxCenter.z};

    Engine::PhysicsWorld& physics = GetScene().Physics();
    _vehicle = std::make_unique<Vehicle>(physics.Native(), *chassis);
    btRaycastVehicle& car = _vehicle->car;
    car.setCoordinateSystem(0, 1, 2);

    // Stiffness and damping in Bullet's units (per kilogram of car); damping near a third of
    // critical keeps the body from bouncing after kerbs and hard stops.
    btRaycastVehicle::btVehicleTuning& tuning = _vehicle->tuning;
    tuning.m_suspensionStiffness = settings.suspensionStiffness;
    tuning.m_suspensionCompression = 0.3f * 2 * std::sqrt(settings.suspensionStiffness);
    tuning.m_suspensionDamping = 0.5f * 2 * std::sqrt(settings.suspensionStiffness);
    tuning.m_frictionSlip = settings.friction;
    tuning.m_maxSuspensionTravelCm = settings.suspensionRest * 100;
    tuning.m_maxSuspensionForce = settings.mass * 9.81f * 2;

    // Connection points in the chassis frame, which Bullet centres on the centre of mass.
    const float halfTrack = settings.track / 2, halfBase = settings.wheelBase / 2;
    const float y = bottom + settings.wheelRadius - body->centerOfMass.y;
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (int i = 0; i < 4; ++i) {
        bool front = i < 2;
        float x = (i % 2 == 0 ? -halfTrack : halfTrack) + boxCenter.x - body->centerOfMass.x;
        float z = (front ? halfBase : -halfBase) + boxCenter.z - body->centerOfMass.z;
        btWheelInfo& wheel = car.addWheel(btVector3(x, y, z), down, axle, settings.suspensionRest,
                                          settings.wheelRadius, tuning, front);
        wheel.m_rollInfluence = RollInfluence;
    }
    // Rolling resistance and the air are the controller's own forces; Bullet's damping stays
    // small, for the body's rocking.
    chassis->setDamping(0.01f, 0.3f);
    UseOwnContactMaterial(*chassis, BodyFriction, BodyRestitution);
    _vehicle->update = physics.AddPreStep([this](double step) { PreStep(step); });
}

void VehicleController::PreStep(double step) {
    Vehicle& v = *_vehicle;
    btRigidBody& body = *v.car.getRigidBody();
    if (held && !v.frozen) {
        v.frozen = true;
        v.linear = body.getLinearVelocity();
        v.angular = body.getAngularVelocity();
        v.spin.clear();
        for (int i = 0; i < v.car.getNumWheels(); ++i) v.spin.push_back(v.car.getWheelInfo(i).m_deltaRotation);
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        // Nothing moves it while it is held: not gravity, not a prop pushed into it.
        body.setLinearFactor({0, 0, 0});
        body.setAngularFactor({0, 0, 0});
    } else if (!held && v.frozen) {
        Thaw();
    }
    if (v.frozen) {
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        return;
    }
    if (step > 0) v.car.updateVehicle(btScalar(step));
}

void VehicleController::Thaw() {
    Vehicle& v = *_vehicle;
    btRigidBody& body = *v.car.getRigidBody();
    v.frozen = false;
    body.setLinearFactor({1, 1, 1});
    body.setAngularFactor({1, 1, 1});
    body.setLinearVelocity(v.linear);
    body.setAngularVelocity(v.angular);
    for (int i = 0; i < v.car.getNumWheels() && i < static_cast<int>(v.spin.size()); ++i)
        v.car.getWheelInfo(i).m_deltaRotation = v.spin[static_cast<std::size_t>(i)];
    body.activate(true);
}

void VehicleController::Shift(float speed, float throttle, float dt) {
    _sinceShift += dt;
    const int gears = std::max(1, static_cast<int>(settings.gears));
    const float wheelRpm = std::abs(speed) / settings.wheelRadius * RpmPerRadianPerSecond;
    auto rpmIn = [&](int gear) { return wheelRpm * GearRatio(settings, gear) * settings.finalDrive; };
    if (_direction <= 0) {
        _gear = 1;
    } else if (_sinceShift >= LeastGearSeconds) {
        const bool driving = throttle > 0;
        const float up = (driving ? UpshiftDriving : UpshiftCoasting) * settings.redlineRpm;
        const float down = (driving ? DownshiftDriving : DownshiftCoasting) * settings.redlineRpm;
        if (_gear < gears && rpmIn(_gear) > up) {
            ++_gear;
            _sinceShift = 0;
        } else if (_gear > 1 && rpmIn(_gear) < down && rpmIn(_gear - 1) < UpshiftDriving * settings.redlineRpm) {
            --_gear;
            _sinceShift = 0;
        }
    }
    const float ratio = _direction < 0 ? settings.reverseGear : GearRatio(settings, _gear);
    float rpm = wheelRpm * ratio * settings.finalDrive;
    if (_direction != 0 && throttle * static_cast<float>(_direction) > 0)
        rpm = std::max(rpm, LaunchShare * settings.peakRpm);
    _rpm = std::max(rpm, settings.idleRpm);
}

void VehicleController::Drive() {
    if (held || (_vehicle && _vehicle->frozen)) return;  // everything stays as it was
    btRaycastVehicle& car = _vehicle->car;
    const float dt = Engine::Time::Delta();
    const float throttle = canControl ? _throttle : 0;
    const float steer = canControl ? _steer : 0;
    const bool handbrake = canControl && _handbrake;
    const float speed = ForwardSpeed();
    const float mass = settings.mass;
    const float engineShare = settings.enginePower > 0 ? std::max(0.f, enginePower) / settings.enginePower : 0.f;

    // The way the car drives: chosen at a stand by the throttle, kept while it rolls.
    if (std::abs(speed) < StopSpeed) _direction = throttle > 0 ? 1 : throttle < 0 ? -1 : 0;
    else if (_direction == 0) _direction = speed > 0 ? 1 : -1;
    if (!canControl) _direction = 0;
    const float dir = static_cast<float>(_direction);
    const bool opposing = throttle != 0 && std::abs(speed) >= StopSpeed && throttle * speed < 0;
    Shift(speed, opposing ? 0 : throttle, dt);

    // Resistance to rolling on: tyres and air, against the motion.
    const float resist = mass * (RollingResistance * Gravity + AirDragPerKg * speed * speed);
    float drive = 0, brake = 0;  // newtons for the whole car; drive along the car's axis
    if (handbrake) {
        // on the rear wheels, below
    } else if (_direction == 0) {
        brake = settings.brakeForce * HoldBrake;
    } else if (opposing) {
        brake = std::abs(throttle) * settings.brakeForce;
    } else if (throttle != 0) {
        const bool underLimit = dir > 0 ? speed < settings.maxSpeed : -speed < settings.maxReverseSpeed;
        const float ratio = dir < 0 ? settings.reverseGear : GearRatio(settings, _gear);
        const float force = underLimit ? settings.enginePower * TorqueShare(settings, _rpm) * ratio / settings.firstGear : 0;
        // What the tyres and the air take is a drag: where the engine gives less, it brakes.
        const float net = std::abs(throttle) * force * engineShare - resist;
        if (net > 0) drive = dir * net;
        else brake = -net;
    } else {
        const float along = speed * dir;  // speed the way the car drives
        const float shortOfCreep = settings.creepSpeed - along;
        if (shortOfCreep > 0 && engineShare > 0) {
            drive = dir * std::min(mass * MostCreepAccel, resist + mass * CreepGain * shortOfCreep) * engineShare;
        } else {
            const float revs = (_rpm - settings.idleRpm) / std::max(1.f, settings.redlineRpm - settings.idleRpm);
            brake = resist + mass * settings.engineBraking * std::clamp(revs, 0.f, 1.f) * engineShare;
        }
    }
    if (drive != 0 || steer != 0) car.getRigidBody()->activate(true);

    // The wheels turn at the steering rate towards the lock the speed allows.
    const float target = steer * settings.maxSteerAngle * SteerShare(settings, speed);
    const bool returning = std::abs(target) < std::abs(_wheelAngle) || target * _wheelAngle < 0;
    const float rate = settings.steerRate * (returning ? SteerReturnFactor : 1.f) * dt;
    _wheelAngle += std::clamp(target - _wheelAngle, -rate, rate);

    // Bullet brakes by an impulse per step and wheel, and only a wheel without engine force.
    const float brakeImpulse = brake / 4 * static_cast<float>(Engine::Time::FixedStep);
    const float steerAngle = _wheelAngle * DegToRad;
    // The handbrake puts the whole brake force on the two rear wheels.
    const float rearLockImpulse = settings.brakeForce / 2 * static_cast<float>(Engine::Time::FixedStep);
    for (int i = 0; i < car.getNumWheels(); ++i) {
        btWheelInfo& wheel = car.getWheelInfo(i);
        const bool rear = !wheel.m_bIsFrontWheel;
        car.applyEngineForce(drive / 4, i);
        car.setBrake(handbrake && rear ? rearLockImpulse : brakeImpulse, i);
        if (rear) wheel.m_frictionSlip = settings.friction * (handbrake ? HandbrakeRearGrip : 1.f);
        else car.setSteeringValue(steerAngle, i);
    }
}

}  // namespace Kit
