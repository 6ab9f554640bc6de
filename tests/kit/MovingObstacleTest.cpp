// A parked car of a level that pulls out on a timer: where it is when, that a run and a second
// run see it at the same place, that it stands while the level is held, that a hit on it is a
// touch, and that the autopilot waits for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "testing/Harness.h"
#include "platform/engine/Physics.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/MovingObstacle.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "support/KeyBridge.h"

using namespace Engine;
using Kit::MovingObstacle;

namespace {

// Backs out of its bay 4 m, then drives off 5 m to the east turning to face it.
Kit::ObstacleMove PullOut(bool leaves = false) {
    Kit::ObstacleMove m;
    m.after = 2;
    m.speed = 2;
    m.path = {{{3, 6}, 0}, {{8, 6}, 90}};
    m.leaves = leaves;
    return m;
}

// A floor, a level with its bay and a parked car beside it that pulls out; the player's car
// where the test puts it.
struct Lot {
    explicit Lot(Kit::ObstacleMove move, Vec3 carAt = {-6, 0.9f, 0}) {
        h.Build([&](Scene& s) {
            auto& floor = s.CreateObject("floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(200, 1, 200));
            auto& levelObject = s.CreateObject("Level");
            auto& bay = s.CreateObject("Bay", &levelObject);
            bay.GetTransform().SetPosition({0, 0, 10});
            auto& parked = s.CreateObject("ParkedCar", &levelObject);
            parked.GetTransform().SetLocalPosition({3, 0.7f, 10});
            parked.GetTransform().SetLocalScale({1.8f, 1.4f, 4.4f});
            parked.Add<BoxCollider>();
            parked.Add<Body>().kinematic = true;
            parked.Add<Kit::Obstacle>();
            mover = &parked.Add<MovingObstacle>();
            mover->move = move;
            level = &levelObject.Add<Kit::ParkingLevel>();
            level->seconds = 60;
            level->bay = bay;
            Kit::BuildLevelWindows(s);
            car = &s.CreateObject("Car");
            car->SetTag("Player");
            car->GetTransform().SetPosition(carAt);
            car->Add<Body>();
            car->Add<BoxCollider>(Kit::CarSettings{}.size);
            controller = &car->Add<Kit::VehicleController>(Kit::CarSettings{});
            s.CreateObject("Bridge").Add<TestDriving::KeyBridge>().car = controller;
        });
    }
    Vec3 At() const { return mover->GetTransform().LocalPosition(); }
    float Heading() const {
        const Vec3 f = mover->GetTransform().LocalRotation() * Vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    }

    Harness h;
    MovingObstacle* mover = nullptr;
    Kit::ParkingLevel* level = nullptr;
    SceneObject* car = nullptr;
    Kit::VehicleController* controller = nullptr;
};

}  // namespace

TEST(MovingObstacle, WaitsThenDrivesItsLegsTurningTheShortWayAndStopsOrLeaves) {
    const Kit::GroundPose start{{3, 10}, 0};
    struct Case {
        double seconds;
        Engine::Vec2 at;
        float heading;
        bool gone;  // when it leaves
    };
    const Case cases[] = {
        {0, {3, 10}, 0, false},  {2, {3, 10}, 0, false},   {3, {3, 8}, 0, false},
        {4, {3, 6}, 0, false},   {5.25, {5.5, 6}, 45, false}, {6.5, {8, 6}, 90, true}, {60, {8, 6}, 90, true},
    };
    for (bool leaves : {false, true})
        for (const Case& c : cases) {
            bool gone = true;
            const Kit::GroundPose p = MovingObstacle::PoseAt(start, PullOut(leaves), c.seconds, gone);
            EXPECT_NEAR(p.position.x, c.at.x, 1e-4) << c.seconds;
            EXPECT_NEAR(p.position.y, c.at.y, 1e-4) << c.seconds;
            EXPECT_NEAR(p.heading, c.heading, 1e-3) << c.seconds;
            EXPECT_EQ(gone, leaves && c.gone) << c.seconds;
        }
    // From 170 to -170 degrees it turns 20, through 180, not 340 back through 0.
    Kit::ObstacleMove round;
    round.speed = 1;
    round.path = {{{0, 2}, -170}};
    bool gone = false;
    EXPECT_NEAR(std::abs(MovingObstacle::PoseAt({{0, 0}, 170}, round, 1, gone).heading), 180, 1e-3);
    EXPECT_DOUBLE_EQ(MovingObstacle::EndSeconds(start, PullOut()), 6.5);
}

// Driven by the physics' fixed step: two runs put it at the same place, bit for bit, at every
// second; it stops at its last pose, or is gone from the level.
TEST(MovingObstacle, TwoRunsSeeItAtTheSamePlaceEverySecondAndItEndsAsTold) {
    auto run = [](bool leaves) {
        Lot lot(PullOut(leaves));
        std::vector<float> poses;
        for (int second = 0; second < 9; ++second) {
            lot.h.Frames(60);
            poses.insert(poses.end(), {lot.At().x, lot.At().z, lot.Heading()});
        }
        EXPECT_TRUE(lot.mover->Done());
        EXPECT_EQ(lot.mover->Owner().IsShown(), !leaves);
        EXPECT_EQ(lot.mover->State(), leaves ? MovingObstacle::Phase::Gone : MovingObstacle::Phase::Stopped);
        return poses;
    };
    const std::vector<float> first = run(false), second = run(false);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_EQ(first[0], 3.f) << "it stands for its first two seconds";
    EXPECT_EQ(first[1], 10.f);
    EXPECT_NEAR(first[first.size() - 3], 8, 1e-3);
    EXPECT_NEAR(first[first.size() - 2], 6, 1e-3);
    EXPECT_NEAR(first.back(), 90, 1e-2);
    run(true);
}

// A held level (the leave window) holds it too, and it stops once the attempt has ended.
TEST(MovingObstacle, StandsWhileTheLevelIsHeldOrOver) {
    Lot lot(PullOut());
    lot.h.Frames(60);
    lot.level->Hold(true);
    lot.h.Frames(5 * 60);
    EXPECT_EQ(lot.mover->State(), MovingObstacle::Phase::Waiting);
    EXPECT_EQ(lot.At().z, 10.f);
    lot.level->Hold(false);
    lot.h.Frames(150);
    ASSERT_EQ(lot.mover->State(), MovingObstacle::Phase::Moving);
    lot.level->FailOutOfBounds();
    const Vec3 at = lot.At();
    lot.h.Frames(60);
    EXPECT_EQ(lot.At(), at);
}

// Backing out into a car that stands behind it: the hit counts as a touch.
TEST(MovingObstacle, ACarInItsWayIsTouched) {
    Lot lot(PullOut(), {3, 0.9f, 3.5f});
    lot.h.Frames(5 * 60);
    EXPECT_EQ(lot.level->Touches(), 1);
}

// The autopilot plans for after the car has pulled out, and holds the car until it has.
TEST(MovingObstacle, TheAutopilotWaitsForIt) {
    Lot lot(PullOut());
    Kit::Autopilot pilot(lot.h.scene(), [](std::string&) {
        std::vector<Kit::PathPose> path;
        for (int i = 0; i <= 40; ++i) path.push_back({{-6, 0.25f * static_cast<float>(i)}, 0, false, 2});
        return path;
    });
    ASSERT_TRUE(pilot.Ready()) << pilot.Problem();
    const Vec3 from = lot.car->GetTransform().Position();
    while (!lot.mover->Done()) {
        ASSERT_EQ(pilot.Step(), Kit::Autopilot::State::Driving) << pilot.Problem();
        lot.h.Frames(1);
        ASSERT_LT(glm::length(lot.car->GetTransform().Position() - from), 0.05f) << "it waits";
    }
    for (int i = 0; i < 120; ++i) pilot.Step(), lot.h.Frames(1);
    EXPECT_GT(lot.car->GetTransform().Position().z - from.z, 1.f) << "then it drives";
}
