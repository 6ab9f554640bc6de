// The kit's car on flat ground: drive, speed limits, steering, brakes and the control flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "testing/Harness.h"
#include "platform/engine/Physics.h"
#include "platform/kit/VehicleController.h"

using namespace Engine;
using Kit::CarSettings;
using Kit::VehicleController;

namespace {

// A car as the car templates build it, settled on its wheels on a wide static floor.
struct Car {
    explicit Car(CarSettings settings = {}) {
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
    // Holds the inputs for the given game seconds, handing them over every frame as the game does.
    void Hold(float throttle, float steer, bool handbrake, double seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            controller->SetInputs(throttle, steer, handbrake);
            h.Frames(1);
        }
    }
    // Drives straight up to the speed, metres per second.
    void Reach(float speed) {
        ASSERT_TRUE(h.FramesUntil([&] {
            controller->SetInputs(1, 0, false);
            return controller->ForwardSpeed() >= speed;
        }, 600));
    }
    Vec3 Position() const { return object->GetTransform().Position(); }
    float Heading() const { return object->GetTransform().EulerAngles().y; }

    Harness h;
    SceneObject* object = nullptr;
    VehicleController* controller = nullptr;
};

}  // namespace

TEST(VehicleController, RestsLevelOnItsWheels) {
    Car car;
    car.Hold(0, 0, false, 2);
    EXPECT_GT(car.object->GetTransform().UpAxis().y, 0.999f);
    EXPECT_LT(glm::length(car.Position() - Vec3(0, car.Position().y, 0)), 0.01f);
    float bottom = car.Position().y - CarSettings{}.size.y / 2;
    EXPECT_GT(bottom, 0.05f);  // the body box clears the ground
    EXPECT_TRUE(car.object->Get<Body>()->IsAsleep());
}

TEST(VehicleController, FullThrottleDrivesAlongItsAxisUpToTheLimit) {
    struct Case {
        float throttle, maxSpeed, maxReverseSpeed;
    };
    for (Case c : {Case{1, 25, 7}, Case{1, 4, 7}, Case{-1, 25, 3}}) {
        CarSettings s;
        s.maxSpeed = c.maxSpeed;
        s.maxReverseSpeed = c.maxReverseSpeed;
        Car car(s);
        car.Hold(c.throttle, 0, false, 3);
        float limit = c.throttle > 0 ? c.maxSpeed : c.maxReverseSpeed;
        float speed = car.controller->ForwardSpeed() * c.throttle;
        EXPECT_GT(speed, std::min(limit * 0.9f, 5.f)) << c.throttle << " " << limit;
        EXPECT_LT(speed, limit + 0.2f) << c.throttle << " " << limit;
        EXPECT_GT(car.Position().z * c.throttle, 4) << c.throttle << " " << limit;
        EXPECT_LT(std::abs(car.Position().x), 0.2f);
    }
}

TEST(VehicleController, PositiveSteerTurnsRight) {
    for (float steer : {1.f, -1.f}) {
        Car car;
        car.Hold(0.6f, steer, false, 2);
        float heading = car.Heading();
        if (steer > 0) {
            EXPECT_GT(heading, 20);
            EXPECT_LT(heading, 180);
            EXPECT_GT(car.Position().x, 1);
        } else {
            EXPECT_LT(heading, 340);
            EXPECT_GT(heading, 180);
            EXPECT_LT(car.Position().x, -1);
        }
        EXPECT_GT(car.object->GetTransform().UpAxis().y, 0.98f);
    }
}

// From a parking speed of 5 m/s, the handbrake or throttle against the motion.
TEST(VehicleController, BrakesStopItWithinAFewMetres) {
    struct Case {
        float throttle;
        bool handbrake;
    };
    for (Case c : {Case{0, true}, Case{-1, false}}) {
        Car car;
        car.Reach(5);
        float from = car.Position().z;
        ASSERT_TRUE(car.h.FramesUntil([&] {
            car.controller->SetInputs(c.throttle, 0, c.handbrake);
            return car.controller->ForwardSpeed() < 0.05f;
        }, 300)) << c.handbrake;
        EXPECT_LT(car.Position().z - from, 3) << c.handbrake;
        EXPECT_LT(std::abs(car.Position().x), 0.2f);
    }
}

TEST(VehicleController, ReleasedCarComesToRestAndStays) {
    Car car;
    car.Reach(3);
    car.Hold(0, 0, false, 4);
    EXPECT_LT(std::abs(car.controller->ForwardSpeed()), 0.01f);
    Vec3 at = car.Position();
    car.Hold(0, 0, false, 2);
    EXPECT_LT(glm::length(car.Position() - at), 0.01f);
}

TEST(VehicleController, IgnoresInputsWithoutControlAndCannotAccelerateWithoutPower) {
    for (bool noControl : {true, false}) {
        Car car;
        if (noControl) car.controller->canControl = false;
        else car.controller->enginePower = 0;
        car.Hold(1, 1, false, 2);
        EXPECT_LT(glm::length(car.Position() - Vec3(0, car.Position().y, 0)), 0.05f) << noControl;
        EXPECT_NEAR(car.Heading() > 180 ? car.Heading() - 360 : car.Heading(), 0, 0.5f);
    }
}

// Without its vehicle the car drops onto its box and stops; enabled again it drives on.
TEST(VehicleController, DisabledControllerTakesItsWheelsAway) {
    Car car;
    car.Reach(3);
    car.controller->SetEnabled(false);
    car.Hold(1, 0, false, 2);
    EXPECT_LT(car.object->Get<Body>()->Velocity().z, 0.2f);
    EXPECT_NEAR(car.Position().y, CarSettings{}.size.y / 2, 0.05f);
    float z = car.Position().z;
    car.controller->SetEnabled(true);
    car.Hold(1, 0, false, 2);
    EXPECT_GT(car.Position().z, z + 2);
}

// Let go, the car slows by itself (engine braking and rolling resistance): from 5 m/s it rolls
// to a stop within about 10 m, and a short tap of reverse from a stand moves it less than its
// own length, so a tap does not carry it out of a bay.
TEST(VehicleController, ReleasedThrottleRollsToAStopWithinAFewMetres) {
    {
        Car car;
        car.Reach(5);
        const float from = car.Position().z;
        car.Hold(0, 0, false, 8);
        const float rolled = car.Position().z - from;
        std::printf("rolled from 5 m/s: %.2f m\n", rolled);
        EXPECT_LT(std::abs(car.controller->ForwardSpeed()), 0.05f);
        EXPECT_GT(rolled, 2) << "a released car rolls on a little";
        EXPECT_LT(rolled, 10) << rolled;
    }
    {
        Car car;
        car.Hold(-1, 0, false, 0.4);
        car.Hold(0, 0, false, 4);
        const float moved = -car.Position().z;
        std::printf("moved by a 0.4 s tap of reverse: %.2f m\n", moved);
        EXPECT_GT(moved, 0.05f);
        EXPECT_LT(moved, CarSettings{}.size.z) << moved;
    }
}

// The handbrake locks the rear wheels alone: at speed with full steer the tail steps out and
// the car turns much farther than the same turn on the foot brake, which holds all four wheels.
TEST(VehicleController, HandbrakeTurnSpinsTheTail) {
    auto turned = [](bool handbrake) {
        Car car;
        car.Reach(12);
        car.Hold(handbrake ? 0.f : -1.f, 1, handbrake, 1.2);
        float yaw = car.Heading();
        return yaw > 180 ? yaw - 360 : yaw;
    };
    const float handbrakeYaw = turned(true), footBrakeYaw = turned(false);
    std::printf("yaw turned: handbrake %.1f deg, foot brake %.1f deg\n", handbrakeYaw, footBrakeYaw);
    EXPECT_GT(handbrakeYaw, 60);
    EXPECT_GT(handbrakeYaw, footBrakeYaw + 25);
}
