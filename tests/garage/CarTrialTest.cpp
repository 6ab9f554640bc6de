// The cars' figures measured from their physics: plausible for each shipped car, ordered as the
// cars' settings say, the same on every run, and the game's clocks untouched by a trial.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "support/ShippedContent.h"
#include "bodies/BodyMesh.h"
#include "garage/CarDetails.h"
#include "garage/CarTrial.h"
#include "platform/engine/Time.h"
#include "testing/Harness.h"

using Ravelo::Menu::CarDetails;
using Ravelo::Menu::CarEntry;
using Ravelo::Menu::CarFigures;
using Ravelo::Menu::CarTrial;

namespace {

constexpr float Kmh = 1 / 3.6f;
constexpr float DegToRad = 3.14159265f / 180;

std::vector<Bodies::BodyBox> Boxes(const CarEntry& car) {
    const Kit::CarSettings& s = car.settings;
    const auto frame = Bodies::FrameFor(s.size, s.wheelRadius, s.wheelBase, s.track, s.suspensionRest,
                                        s.suspensionStiffness);
    return Bodies::BuildBody(car.style, frame).colliders;
}

const CarEntry& Car(const std::string& id) {
    const auto& cars = TestContent::Shipped().cars;
    return cars.cars.at(static_cast<std::size_t>(cars.IndexOf(id)));
}

CarFigures Figures(const std::string& id) {
    const CarEntry& car = Car(id);
    return CarTrial::Of(car.id, car.settings, Boxes(car));
}

}  // namespace

TEST(CarTrial, EveryShippedCarMeasuresPlausibly) {
    Engine::Harness h;
    for (const CarEntry& car : TestContent::Shipped().cars.cars) {
        const Kit::CarSettings& s = car.settings;
        const CarFigures f = CarTrial::Of(car.id, s, Boxes(car));
        std::printf("%-13s 0-50 %s  top %s (limit %.0f km/h)  circle %s\n", car.name.c_str(),
                    CarDetails::ZeroTo50Text(f).c_str(), CarDetails::TopSpeedText(f).c_str(), s.maxSpeed / Kmh,
                    CarDetails::CircleText(f).c_str());
        SCOPED_TRACE(car.name);
        EXPECT_GT(f.zeroTo50, 1.5f);
        EXPECT_LT(f.zeroTo50, 8.0f);
        // The limiter holds the top speed near the car's maximum, unless the air holds it lower.
        EXPECT_GT(f.topSpeed, 0.8f * s.maxSpeed);
        EXPECT_LT(f.topSpeed, 1.05f * s.maxSpeed);
        // The outer front wheel of a car turning about a point level with its rear axle runs on
        // wheelBase / sin(lock) from it, half a track out.
        const float lock = s.maxSteerAngle * DegToRad;
        const float expected = 2 * std::hypot(s.wheelBase / std::tan(lock) + s.track / 2, s.wheelBase);
        EXPECT_NEAR(f.turningCircle, expected, 0.15f * expected);
    }
}

TEST(CarTrial, FiguresFollowTheCarsSettings) {
    Engine::Harness h;
    // The hyper has more power for its weight than the hatchback; the pickup a longer wheel base
    // and less lock than the roadster.
    EXPECT_LT(Figures("hyper").zeroTo50, Figures("hatchback").zeroTo50 - 1);
    EXPECT_GT(Figures("hyper").topSpeed, Figures("hatchback").topSpeed + 5);
    EXPECT_GT(Figures("pickup").turningCircle, Figures("roadster").turningCircle + 2);
}

TEST(CarTrial, SameFiguresOnEveryRunAndTheGameClocksStand) {
    Engine::Harness h;
    h.Frames(3);
    const CarEntry& car = Car("coupe");
    const double now = Engine::Time::Now();
    const auto frame = Engine::Time::Frame();
    const float delta = Engine::Time::Delta();
    const CarFigures a = CarTrial::Measure(car.settings, Boxes(car));
    const CarFigures b = CarTrial::Measure(car.settings, Boxes(car));
    EXPECT_EQ(a.zeroTo50, b.zeroTo50);
    EXPECT_EQ(a.topSpeed, b.topSpeed);
    EXPECT_EQ(a.turningCircle, b.turningCircle);
    EXPECT_EQ(Engine::Time::Now(), now);
    EXPECT_EQ(Engine::Time::Frame(), frame);
    EXPECT_EQ(Engine::Time::Delta(), delta);
}
