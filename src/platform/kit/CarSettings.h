#pragma once
// The physics settings of one car, as assets/cars.json gives them. Units: metres, kilograms,
// newtons, seconds, degrees.
#include "platform/engine/Math.h"

namespace Kit {

struct CarSettings {
    Engine::Vec3 size{1.8f, 1.4f, 4.2f};  // body width, height, length
    float mass = 1200;
    float enginePower = 5000;   // drive force at full throttle, newtons
    float brakeForce = 9000;    // newtons, when throttle opposes motion and for the handbrake
    float maxSteerAngle = 35;   // degrees at full steer
    float maxSpeed = 25;        // metres per second forward
    float maxReverseSpeed = 7;  // metres per second backward
    float wheelRadius = 0.35f;
    float wheelBase = 2.6f;     // front to rear axle, metres
    float track = 1.6f;         // left to right wheel, metres
    float suspensionRest = 0.3f;
    float suspensionStiffness = 30;
    float friction = 2.0f;
};

}  // namespace Kit
