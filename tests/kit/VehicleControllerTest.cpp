// The kit's car on flat ground: drive, speed limits, steering, brakes and the control flag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "testing/Harness.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/Physics.h"
#include "platform/kit/VehicleController.h"

using namespace Engine;
using Kit::CarSettings;
using Kit::VehicleController;

namespace {

// A car as the car templates build it, settled on its wheels on a wide static floor.
struct Car {
    // extra adds the scene's other objects; the car starts at the origin facing `heading`.
    explicit Car(CarSettings settings = {}, const std::function<void(Scene&)>& extra = {}, float heading = 0) {
        h.Build([&](Scene& s) {
            if (extra) extra(s);
            auto& floor = s.CreateObject("floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(1000, 1, 1000));
            object = &s.CreateObject("car");
            object->GetTransform().SetPosition({0, 1, 0});
            object->GetTransform().SetRotation(FromEuler({0, heading, 0}));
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

// Let go while rolling, the idle keeps the car creeping; braked to a stand and let go, it stays.
TEST(VehicleController, ReleasedCarCreepsUntilBrakedThenStays) {
    for (float way : {1.f, -1.f}) {
        Car car;
        car.Hold(way, 0, false, 0.4);  // a tap from a stand
        car.Hold(0, 0, false, 6);
        EXPECT_NEAR(car.controller->ForwardSpeed() * way, CarSettings{}.creepSpeed, 0.1f) << way;
        EXPECT_EQ(car.controller->Gear() * way > 0, true) << way;
        car.Hold(-way, 0, false, 0.3);  // a tap the other way brakes it
        car.Hold(0, 0, false, 1);
        EXPECT_EQ(car.controller->Gear(), 0) << way;
        const Vec3 at = car.Position();
        car.Hold(0, 0, false, 3);
        EXPECT_LT(glm::length(car.Position() - at), 0.02f) << way;
    }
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

// The gear the car shows: D (with its gear) all the way down while braking from speed, R only
// once it drives backwards or is held in R at a stand, N at a stand with no throttle.
TEST(VehicleController, ShowsDWhileBrakingAndROnlyGoingBackwards) {
    Car car;
    car.Reach(9);
    EXPECT_GE(car.controller->Gear(), 1);
    bool sawReverseMovingForward = false;
    ASSERT_TRUE(car.h.FramesUntil([&] {
        car.controller->SetInputs(-1, 0, false);
        if (car.controller->ForwardSpeed() > VehicleController::StopSpeed && car.controller->Gear() < 0)
            sawReverseMovingForward = true;
        return car.controller->ForwardSpeed() < -0.5f;
    }, 600));
    EXPECT_FALSE(sawReverseMovingForward);
    EXPECT_EQ(car.controller->Gear(), -1);
    ASSERT_TRUE(car.h.FramesUntil([&] {  // braked to a stand and let go: N
        car.controller->SetInputs(1, 0, false);
        return car.controller->ForwardSpeed() > -0.05f;
    }, 600));
    car.Hold(0, 0, false, 1);
    EXPECT_EQ(car.controller->Gear(), 0);
    // Held back at a stand against a wall of brakes: R.
    car.controller->SetInputs(-1, 0, false);
    car.h.Frames(1);
    EXPECT_EQ(car.controller->Gear(), -1);
}

// The wheels turn at the steering rate, not at once, and the lock shrinks with speed.
TEST(VehicleController, SteersAtItsRateTowardsASpeedSensitiveLock) {
    CarSettings s;
    EXPECT_EQ(VehicleController::SteerShare(s, 1), 1);
    EXPECT_NEAR(VehicleController::SteerShare(s, 80 / 3.6f), s.highSpeedSteer, 1e-3);
    EXPECT_GT(VehicleController::SteerShare(s, 10), VehicleController::SteerShare(s, 15));
    Car car;
    car.Hold(0, 1, false, 0.1);
    EXPECT_NEAR(car.controller->WheelAngle(), s.steerRate * 0.1f, 1.5f);
    car.Hold(0, 1, false, 1);
    EXPECT_NEAR(car.controller->WheelAngle(), s.maxSteerAngle, 0.01f);
    car.Hold(0, 0, false, 1);
    EXPECT_EQ(car.controller->WheelAngle(), 0);
    car.Reach(20);
    car.Hold(1, -1, false, 1);
    EXPECT_NEAR(car.controller->WheelAngle(),
                -s.maxSteerAngle * VehicleController::SteerShare(s, car.controller->ForwardSpeed()), 1);
}

// A held car stands where it was and goes on as it was: speed, turn, wheel spin and gear.
TEST(VehicleController, AHoldResumesAtTheSpeedItWasHeldAt) {
    for (float speed : {2.f, 3.4f, 6.1f}) {
        Car car;
        car.Reach(speed);
        car.Hold(0.f, 0.5f, false, 0.6);
        auto* body = car.object->Get<Body>();
        const Vec3 velocity = body->Velocity(), spin = body->AngularVelocity();
        const int gear = car.controller->Gear();
        const float wheelAngle = car.controller->WheelAngle();
        car.controller->held = true;
        car.Hold(0, 0, false, 0.05);
        const Vec3 at = car.Position();
        car.Hold(-1, -1, true, 3);  // input under the pause changes nothing
        EXPECT_LT(glm::length(car.Position() - at), 1e-3f) << speed;
        EXPECT_NEAR(car.controller->ForwardSpeed(), glm::dot(velocity, car.object->GetTransform().Forward()), 0.05f);
        car.controller->held = false;
        car.controller->SetInputs(0, 0.5f, false);
        car.h.Frames(1);
        EXPECT_NEAR(glm::length(body->Velocity()), glm::length(velocity), 0.1f) << speed;
        EXPECT_NEAR(body->AngularVelocity().y, spin.y, 0.05f) << speed;
        EXPECT_EQ(car.controller->Gear(), gear) << speed;
        EXPECT_NEAR(car.controller->WheelAngle(), wheelAngle, 2.5f) << speed;
    }
}

// Into a wall at a shallow angle the car glances off and keeps most of its speed along it.
TEST(VehicleController, GlancesOffAWall) {
    Car car({}, [](Scene& s) {
        auto& wall = s.CreateObject("wall");
        wall.GetTransform().SetPosition({6, 1, 40});
        wall.Add<BoxCollider>(Vec3(1, 2, 80));
    }, 25);
    const float speed = 20 / 3.6f;
    car.Reach(speed);
    const float before = car.controller->ForwardSpeed();
    car.Hold(0, 0, false, 1.5);
    const Vec3 v = car.object->Get<Body>()->Velocity();
    std::printf("glanced: from %.2f m/s to %.2f m/s at x %.2f\n", before, glm::length(v), car.Position().x);
    EXPECT_GT(car.Position().x, 4) << "it reached the wall";
    EXPECT_LT(car.Position().x, 5.5f) << "and did not go into it";
    EXPECT_GT(glm::length(v), 0.5f * before);
    EXPECT_GT(v.z, 0.45f * before) << "it goes on along the wall";
}

// A quick S on the keys at town speed (0.3 s left, 0.3 s right) ends close to the heading it
// began with: the keys' axis is at rest the moment they are let go, and the wheels follow it at
// their rate both ways.
TEST(VehicleController, AQuickSOnTheKeysEndsNearItsStartingHeading) {
    Car car;
    car.Reach(8);
    const float start = car.Heading();
    Engine::KeyboardAxis keys;
    auto hold = [&](bool right, bool left, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            car.controller->SetInputs(0, keys.Advance(right, left, 1.f / 60), false);
            car.h.Frames(1);
        }
    };
    hold(false, true, 0.3);
    hold(true, false, 0.3);
    hold(false, false, 1.5);
    const float off = std::remainder(car.Heading() - start, 360.f);
    std::printf("a 0.6 s S on the keys ends %.1f degrees off\n", off);
    EXPECT_LT(std::abs(off), 3);
}
