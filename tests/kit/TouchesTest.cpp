// What counts as a touch the player feels: a touch the level counted, or in free drive the car
// striking something solid and fixed. Each sounds "hit" and tells the listeners where.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/kit/CarTouches.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/TouchEvents.h"
#include "platform/kit/VehicleController.h"
#include "testing/Harness.h"

using namespace Engine;

namespace {

struct Listener {
    std::vector<Vec3> points;
    void Hear(Vec3 p) { points.push_back(p); }
};

// A car without gravity 6 m short of a target ahead (+z): a fixed wall, a loose box, or the
// wall as an obstacle of a level that is shown.
struct Drive {
    enum class Target { Wall, LooseBox, LevelWall };
    Harness h;
    Listener heard;
    Subscription hold = Kit::TouchEvents::OnTouch.SubscribeForScope<&Listener::Hear>(&heard);
    Ref<SceneObject> car;

    explicit Drive(Target target) {
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            auto& level = s.CreateObject("Level");
            auto& wall = s.CreateObject("Wall", target == Target::LevelWall ? &level : nullptr);
            wall.GetTransform().SetPosition({0, 1, 8});
            wall.Add<BoxCollider>(Vec3(8, 2, 0.5f));
            if (target == Target::LooseBox) wall.Add<Body>().mass = 20;
            if (target == Target::LevelWall) {
                wall.Add<Kit::Obstacle>();
                level.Add<Kit::ParkingLevel>();
            } else {
                level.Hide();
            }
            auto& c = s.CreateObject("Car");
            c.SetTag("Player");
            c.GetTransform().SetPosition({0, 1, 0});
            c.Add<Body>().mass = 1200;
            c.Add<BoxCollider>(Kit::CarSettings{}.size);
            c.Add<Kit::VehicleController>(Kit::CarSettings{});
            c.Add<Kit::CarTouches>();
            car = c;
        });
    }
    // The car sent at the target at `speed` m/s for a second.
    void At(float speed) {
        for (int i = 0; i < 60; ++i) {
            car->Get<Body>()->SetVelocity({0, 0, speed});
            h.Frames(1);
        }
    }
};

}  // namespace

TEST(Touches, FreeDriveStrikesOnFixedThingsOnlyAndTheLevelsOwnTouches) {
    struct Case {
        const char* what;
        Drive::Target target;
        float speed;
        std::size_t touches;
    };
    const Case cases[] = {
        {"a wall at 8 m/s", Drive::Target::Wall, 8, 1},   // pressing on afterwards stays one
        {"a wall at walking pace", Drive::Target::Wall, 0.5f, 0},
        {"a loose box", Drive::Target::LooseBox, 8, 0},
        {"a level's wall: the level's touch alone", Drive::Target::LevelWall, 8, 1},
    };
    for (const Case& c : cases) {
        const int hits = AudioSource::PlayedCount("hit");
        Drive r(c.target);
        r.At(c.speed);
        ASSERT_EQ(r.heard.points.size(), c.touches) << c.what;
        EXPECT_EQ(AudioSource::PlayedCount("hit") - hits, static_cast<int>(c.touches)) << c.what;
        if (c.touches) {
            EXPECT_NEAR(r.heard.points[0].z, 8 - 0.25f, 0.3f) << c.what << ": at the wall's face";
        }
    }
}

TEST(Touches, AHeldCarStrikesNothing) {
    Drive r(Drive::Target::Wall);
    r.car->Get<Kit::VehicleController>()->held = true;
    r.At(8);
    EXPECT_TRUE(r.heard.points.empty());
}

// A glancing blow along the wall and a landing on the ground are no touches; a blow is.
TEST(Touches, BlowsGoIntoTheSurface) {
    struct Case {
        Vec3 normal, velocity;
        bool strikes;
    };
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, 3}, true},
        {{0, 0, -1}, {0, 0, -3}, true},   // the sign follows which side reports
        {{0, 0, -1}, {4, 0, 0.5f}, false},  // scraping along
        {{0, 1, 0}, {0, -6, 0}, false},   // a landing
        {{0.8f, 0.6f, 0}, {-4, 0, 0}, true},  // a slope no steeper than the limit
        {{0, 0, -1}, {0, 0, 1}, false},       // under walking pace
    };
    const Kit::CarTouches touches;
    for (const Case& c : cases)
        EXPECT_EQ(touches.IsBlow(glm::normalize(c.normal), c.velocity), c.strikes)
            << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z;
}
