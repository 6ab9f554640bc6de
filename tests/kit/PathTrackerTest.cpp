// The autopilot's path tracker on the car's real physics: the car follows a straight and a
// curve, forward and back, close to the path, and stops at the path's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/PathTracker.h"
#include "platform/kit/VehicleController.h"
#include "testing/Harness.h"

using namespace Engine;

namespace {

constexpr float Pi = 3.14159265f;

// The centre's poses of a car whose rear axle runs `length` metres on a curvature (positive
// turns right), from the origin facing +z, every 5 cm.
std::vector<Kit::PathPose> Arc(const Kit::CarSettings& car, float curvature, float length, bool reverse) {
    std::vector<Kit::PathPose> path;
    const float dir = reverse ? -1.f : 1.f;
    Vec2 rear{0, -car.wheelBase / 2};
    float h = 0;
    for (float s = 0; s <= length + 1e-3f; s += 0.05f) {
        const Vec2 f{std::sin(h), std::cos(h)};
        path.push_back({rear + f * (car.wheelBase / 2), h * 180 / Pi, reverse, 2});
        const float step = 0.05f * dir;
        rear += Vec2(std::sin(h + curvature * step / 2), std::cos(h + curvature * step / 2)) * step;
        h += curvature * step;
    }
    return path;
}

struct Drive {
    float worst = 0;  // the farthest the car's centre came from the path, metres
    float endError = std::numeric_limits<float>::max();
    bool done = false;
};

Drive Follow(const std::vector<Kit::PathPose>& path) {
    Harness h;
    Kit::VehicleController* controller = nullptr;
    const Kit::CarSettings settings;
    h.Build([&](Scene& s) {
        auto& floor = s.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>(Vec3(400, 1, 400));
        auto& car = s.CreateObject("Car");
        car.GetTransform().SetPosition({0, 0.9f, 0});
        car.Add<Body>();
        car.Add<BoxCollider>(settings.size);
        controller = &car.Add<Kit::VehicleController>(settings);
    });
    h.Frames(30);  // on its wheels
    Kit::PathTracker tracker(path, settings);
    Drive d;
    for (int frame = 0; frame < 60 * 40 && !d.done; ++frame) {
        const auto& t = controller->GetTransform();
        const Vec2 at{t.Position().x, t.Position().z};
        Kit::CarPose pose{at, t.EulerAngles().y, controller->ForwardSpeed()};
        const Kit::DriveCommand cmd = tracker.Step(pose);
        controller->SetInputs(cmd.throttle, cmd.steer, cmd.handbrake);
        float nearest = std::numeric_limits<float>::max();
        for (const auto& p : path) nearest = std::min(nearest, glm::length(p.position - at));
        d.worst = std::max(d.worst, nearest);
        d.endError = glm::length(path.back().position - at);
        d.done = tracker.Done();
        h.Frames(1);
    }
    return d;
}

}  // namespace

TEST(PathTracker, KeepsTheCarOnStraightsAndCurvesEitherWayAndStopsAtTheEnd) {
    const Kit::CarSettings car;
    const float tight = std::tan(30 * Pi / 180) / car.wheelBase;  // near the planner's turns
    struct Case {
        const char* name;
        float curvature, length;
        bool reverse;
        float bound;
    };
    for (const Case c : {Case{"straight ahead", 0, 15, false, 0.05f}, Case{"straight back", 0, 10, true, 0.05f},
                         Case{"curve ahead", tight, 9, false, 0.1f}, Case{"curve back", -tight, 8, true, 0.2f},
                         Case{"wide curve ahead", tight / 3, 14, false, 0.1f}}) {
        const Drive d = Follow(Arc(car, c.curvature, c.length, c.reverse));
        EXPECT_TRUE(d.done) << c.name;
        EXPECT_LT(d.worst, c.bound) << c.name;
        EXPECT_LT(d.endError, 0.25f) << c.name;
    }
}
