#pragma once
// A car's figures as its physics gives them: the car, on its own settings and its body's boxes,
// is driven in a flat world of its own (a floor and the car, nothing else), frame by frame at the
// fixed step, and timed. The game's clocks are put back afterwards, so a trial can run in the
// middle of a garage frame.
#include <string>
#include <vector>

#include "bodies/BodyMesh.h"
#include "platform/kit/CarSettings.h"

namespace Ravelo::Menu {

struct CarFigures {
    float zeroTo50 = 0;       // seconds from rest to 50 km/h at full throttle (0: never got there)
    float topSpeed = 0;       // metres per second, the most full throttle on the flat gives
    float turningCircle = 0;  // metres: the diameter the outer front wheel draws at full lock
};

struct CarTrial {
    // Limits of a trial, seconds of game time: a car that has not reached 50 km/h, or still
    // gains speed, by then is given what it has.
    static constexpr float MostSeconds = 60;
    // The speed at which the circle is driven, metres per second: the full lock at walking pace.
    static constexpr float CircleSpeed = 1.5f;

    // Drives the car and measures it. `boxes` are its body's colliders (none: one box of the
    // settings' size).
    static CarFigures Measure(const Kit::CarSettings& settings, const std::vector<Bodies::BodyBox>& boxes);
    // The same, measured once per process for each car (by id and settings).
    static const CarFigures& Of(const std::string& id, const Kit::CarSettings& settings,
                                const std::vector<Bodies::BodyBox>& boxes);
};

}  // namespace Ravelo::Menu
