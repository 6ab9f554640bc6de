#include "platform/kit/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/kit/WheelRays.h"

namespace Kit {

namespace {

constexpr float DegToRad = 3.14159265f / 180.f;
// Below this speed (metres per second) the car counts as stopped: throttle either way drives.
constexpr float StopSpeed = 0.3f;
// Shares of the brake force that slow the car with no input. While it moves: engine braking and
// rolling resistance, so a released car from 5 m/s rolls about 6 m and a tap of throttle does not
// carry it out of a bay; once stopped, a firm hold, so a released car stays where it was parked.
constexpr float EngineBraking = 0.2f;
constexpr float RollingResistance = 0.1f;
constexpr float HoldBrake = 0.5f;
// The handbrake locks the rear wheels alone, and their grip drops while they slide, so a turn
// on the handbrake swings the tail round.
constexpr float HandbrakeRearGrip = 0.45f;
// Height of the centre of mass above the bottom of the body box, as a share of its height.
constexpr float CenterOfMassHeight = 0.2f;
// Share of a wheel's side force that rolls the body; below 1 keeps the car from tipping in turns.
constexpr float RollInfluence = 0.1f;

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
    return body ? glm::dot(body->Velocity(), GetTransform().Forward()) : 0.f;
}

int VehicleController::WheelsOnGround() const {
    if (!_vehicle) return 0;
    int n = 0;
    for (int i = 0; i < _vehicle->car.getNumWheels(); ++i)
        if (_vehicle->car.getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

const btRaycastVehicle* VehicleController::NativeVehicle() const { return _vehicle ? &_vehicle->car : nullptr; }

void VehicleController::OnEnabled() { MakeVehicle(); }

void VehicleController::OnDisabled() {
    if (!_vehicle) return;
    _vehicle.reset();
}

void VehicleController::OnFrame() {
    if (!_vehicle) MakeVehicle();  // the body may have been enabled after this controller
    if (_vehicle) Drive();
}

std::optional<BodyBounds> BodyBoundsOf(const Engine::SceneObject& car) {
    const auto boxes = car.GetAll<Engine::BoxCollider>();
    if (boxes.empty()) return std::nullopt;
    Engine::Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const Engine::BoxCollider* box : boxes) {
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
    chassis->setDamping(0.05f, 0.3f);
    _vehicle->update = physics.AddPreStep([&car](double step) { car.updateVehicle(btScalar(step)); });
}

void VehicleController::Drive() {
    btRaycastVehicle& car = _vehicle->car;
    const bool driven = canControl && !held;
    float throttle = driven ? _throttle : 0;
    float steer = driven ? _steer : 0;
    bool handbrake = driven && _handbrake;
    float speed = ForwardSpeed();

    float drive = 0, brake = 0;  // newtons for the whole car
    if (held) {
        brake = settings.brakeForce;
    } else if (handbrake) {
        brake = 0;  // on the rear wheels, below
    } else if (throttle != 0) {
        bool opposing = (throttle > 0 && speed < -StopSpeed) || (throttle < 0 && speed > StopSpeed);
        bool underLimit = throttle > 0 ? speed < settings.maxSpeed : -speed < settings.maxReverseSpeed;
        if (opposing) brake = std::abs(throttle) * settings.brakeForce;
        else if (underLimit) drive = throttle * enginePower;
    } else {
        brake = settings.brakeForce * (std::abs(speed) < StopSpeed ? HoldBrake : EngineBraking + RollingResistance);
    }
    if (drive != 0 || steer != 0) car.getRigidBody()->activate(true);

    // Bullet brakes by an impulse per step and wheel.
    const float brakeImpulse = brake / 4 * static_cast<float>(Engine::Time::FixedStep);
    const float steerAngle = steer * settings.maxSteerAngle * DegToRad;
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
