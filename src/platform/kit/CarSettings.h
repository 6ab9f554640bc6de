#pragma once
// The physics settings of one car, as assets/cars.json gives them. Units: metres, kilograms,
// newtons, seconds, degrees, revolutions a minute.
#include "platform/engine/Math.h"

namespace Kit {

struct CarSettings {
    Engine::Vec3 size{1.8f, 1.4f, 4.2f};  // body width, height, length
    float mass = 1200;
    // Drive force at the wheels at full throttle in first gear at the peak of the torque curve,
    // newtons; the other gears scale it by their ratios.
    float enginePower = 5000;
    float brakeForce = 9000;    // newtons, when throttle opposes motion and for the handbrake
    float maxSteerAngle = 35;   // degrees at full steer, at walking pace
    float maxSpeed = 25;        // metres per second forward
    float maxReverseSpeed = 7;  // metres per second backward
    float wheelRadius = 0.35f;
    float wheelBase = 2.6f;     // front to rear axle, metres
    float track = 1.6f;         // left to right wheel, metres
    float suspensionRest = 0.3f;
    float suspensionStiffness = 30;
    float friction = 2.0f;

    // The engine: its torque rises from idle to its peak and falls towards the redline, where
    // the limiter cuts it.
    float idleRpm = 800;
    float peakRpm = 4000;
    float redlineRpm = 6500;
    // The automatic gearbox: forward gears spread evenly (by ratio) from the first to the top.
    float gears = 5;
    float firstGear = 3.5f;
    float topGear = 0.8f;
    float reverseGear = 3.3f;
    float finalDrive = 4.0f;
    // Deceleration off the throttle from the engine at the redline, metres per second squared;
    // it falls with the revs to nothing at idle.
    float engineBraking = 1.2f;
    // The idle pushes a rolling car along at this speed in D or R with no throttle (m/s).
    float creepSpeed = 1.5f;
    // How fast the front wheels turn towards the steer asked for, degrees per second.
    float steerRate = 120;
    // Share of the full lock left at 80 km/h; it shrinks smoothly from walking pace.
    float highSpeedSteer = 0.15f;
};

}  // namespace Kit
