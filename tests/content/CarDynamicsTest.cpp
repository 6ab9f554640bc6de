// How each car of the catalogue drives on flat ground: the figures docs/levels.md gives per car,
// each within the ranges written there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "content/Cars.h"
#include "platform/engine/Physics.h"
#include "platform/kit/VehicleController.h"
#include "testing/Harness.h"

using namespace Engine;
using Kit::CarSettings;
using Kit::VehicleController;

namespace {

constexpr float Kmh = 1 / 3.6f;

struct Car {
    explicit Car(const CarSettings& settings) {
        h.Build([&](Scene& s) {
            auto& floor = s.CreateObject("floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(1000, 1, 1000));
            object = &s.CreateObject("car");
            object->GetTransform().SetPosition({0, 1, 0});
            object->Add<Body>();
            object->Add<BoxCollider>(settings.size);
            controller = &object->Add<VehicleController>(settings);
        });
        h.AdvanceGame(1);
    }
    float Speed() const { return controller->ForwardSpeed(); }
    Vec3 Position() const { return object->GetTransform().Position(); }
    float Heading() const { return object->GetTransform().EulerAngles().y; }
    // Seconds of frames with the inputs until done() holds (or the limit).
    float Until(float throttle, float steer, const std::function<bool()>& done, float limit = 30) {
        int frames = 0;
        while (!done() && frames < limit * 60) {
            controller->SetInputs(throttle, steer, false);
            h.Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) / 60;
    }
    void Hold(float throttle, float steer, float seconds) {
        Until(throttle, steer, [] { return false; }, seconds);
    }
    void Reach(float speed) { Until(1, 0, [&] { return Speed() >= speed; }); }

    Harness h;
    SceneObject* object = nullptr;
    VehicleController* controller = nullptr;
};

struct Figures {
    float to50 = 0;         // seconds from rest to 50 km/h
    float coast = 0;        // m/s² off the throttle from 50 km/h, over the first two seconds
    float creep = 0;        // m/s a released car settles at
    float brake30 = 0;      // metres from 30 km/h to a stand
    float circle = 0;       // turning circle at walking pace (the centre's path), metres
    float circle50 = 0;     // diameter of the path at full steer from 50 km/h, metres
};

// Diameter of the path of the car's centre at full steer, held at the speed, from the turn rate.
float CircleAt(const CarSettings& s, float speed) {
    Car car(s);
    car.Reach(speed);
    auto steady = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            car.controller->SetInputs(car.Speed() < speed ? 1.f : 0.f, 1, false);
            car.h.Frames(1);
        }
    };
    steady(1.5f);
    const float h0 = car.Heading();
    steady(0.5f);
    float turned = car.Heading() - h0;
    if (turned < 0) turned += 360;
    const float rate = turned * 3.14159265f / 180 / 0.5f;
    return rate > 0 ? 2 * std::abs(car.Speed()) / rate : 1e9f;
}

Figures Measure(const CarSettings& s) {
    Figures f;
    {
        Car car(s);
        f.to50 = car.Until(1, 0, [&] { return car.Speed() >= 50 * Kmh; });
        const float v0 = car.Speed();
        car.Hold(0, 0, 2);
        f.coast = (v0 - car.Speed()) / 2;
    }
    {
        // Rolling slowly, let go: the idle keeps it going.
        Car car(s);
        car.Reach(3);
        car.Hold(0, 0, 12);
        f.creep = car.Speed();
    }
    {
        Car car(s);
        car.Reach(30 * Kmh);
        const float z0 = car.Position().z;
        car.Until(-1, 0, [&] { return car.Speed() < 0.05f; });
        f.brake30 = car.Position().z - z0;
    }
    f.circle = CircleAt(s, 1.5f);
    f.circle50 = CircleAt(s, 50 * Kmh);
    return f;
}

}  // namespace

TEST(CarDynamics, EveryCarDrivesWithinTheDocumentedFigures) {
    const auto catalogue = Ravelo::Menu::LoadCarCatalogue(std::string(PARKING_SOURCE_DIR) + "/assets/cars.json");
    for (const auto& car : catalogue.cars) {
        const Figures f = Measure(car.settings);
        std::printf("%-13s 0-50 %.1f s  coast %.2f m/s2  creep %.2f m/s  brake30 %.1f m  circle %.1f m  circle50 %.0f m\n",
                    car.name.c_str(), f.to50, f.coast, f.creep, f.brake30, f.circle, f.circle50);
        SCOPED_TRACE(car.name);
        EXPECT_GT(f.to50, 2.0f);
        EXPECT_LT(f.to50, 6.0f);
        EXPECT_GT(f.coast, 0.5f);
        EXPECT_LT(f.coast, 1.0f);
        EXPECT_NEAR(f.creep, car.settings.creepSpeed, 0.15f);
        EXPECT_GT(car.settings.creepSpeed, 1.2f);
        EXPECT_LT(car.settings.creepSpeed, 1.8f);
        EXPECT_GT(f.brake30, 3.5f);
        EXPECT_LT(f.brake30, 7.5f);
        EXPECT_GT(f.circle, 6.0f);
        EXPECT_LT(f.circle, 13.0f);
        EXPECT_GT(f.circle50, 2.5f * f.circle);
    }
}
