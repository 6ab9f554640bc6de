// What the car meets: props are light bodies it knocks aside and drives on (a level's cone still
// counts a touch), and the city's fixed things (benches, lamp posts, trees) stop it without
// holding it: hit at 20 km/h from any side, it backs away free within a second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Physics.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "scenes/city/CityPieces.h"
#include "scenes/city/Props.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "support/PlayFixture.h"
#include "support/ShippedContent.h"
#include "testing/Harness.h"

using namespace Engine;

namespace {

constexpr float Kmh = 1 / 3.6f;

// The first car of the catalogue on a floor, at the origin facing `heading`, and whatever
// `build` adds to the scene.
struct Drive {
    Drive(const std::function<void(Scene&, SceneObject& root)>& build, float heading) {
        h.Build([&](Scene& s) {
            auto& floor = s.CreateObject("floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(400, 1, 400));
            build(s, s.CreateObject("root"));
            const auto& settings = TestContent::Shipped().cars.cars[0].settings;
            car = &s.CreateObject("car");
            car->GetTransform().SetPosition({0, 0.8f, 0});
            car->GetTransform().SetRotation(FromEuler({0, heading, 0}));
            car->Add<Body>();
            car->Add<BoxCollider>(settings.size);
            controller = &car->Add<Kit::VehicleController>(settings);
        });
        h.AdvanceGame(0.5);
    }
    float Speed() const { return controller->ForwardSpeed(); }
    void Hold(float throttle, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            controller->SetInputs(throttle, 0, false);
            h.Frames(1);
        }
    }
    Harness h;
    SceneObject* car = nullptr;
    Kit::VehicleController* controller = nullptr;
};

}  // namespace

// Struck at 24 km/h a cone flies; the car keeps more than half its speed.
TEST(Props, AConeStruckAt24KmhMovesAndTheCarDrivesOn) {
    Vec3 coneAt{0};
    SceneObject* cone = nullptr;
    Drive d([&](Scene& s, SceneObject& root) {
        const auto& table = TestContent::Shipped().props;
        Ravelo::Scenes::BuildProps(s, root, {{table.Find("cone"), {0, 14}, 0, 0}}, table);
        cone = &root.GetTransform().Children().front()->Owner();
    }, 0);
    coneAt = cone->GetTransform().Position();
    ASSERT_TRUE(d.h.FramesUntil([&] {
        d.controller->SetInputs(d.Speed() < 24 * Kmh ? 1.f : 0.f, 0, false);
        return d.car->GetTransform().Position().z > 14 + 2.5f;
    }, 600));
    EXPECT_GT(glm::length(cone->GetTransform().Position() - coneAt), 0.5f) << "the cone moved";
    EXPECT_GT(d.Speed(), 0.5f * 24 * Kmh);
}

// A level's cone (the slalom's) is knocked aside too, and the hit counts as a touch.
TEST(Props, ALevelsConeIsKnockedAsideAndCountsATouch) {
    Harness h;
    h.prefs().WriteText("CurrentScene", "Levels");
    h.prefs().WriteInt("LevelID", 4);
    h.prefs().WriteInt("ControlType", 3);
    Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
    h.runtime().Start("City");
    h.Frames(3);
    Kit::ParkingLevel* level = nullptr;
    for (auto* l : h.scene().FindAll<Kit::ParkingLevel>())
        if (l->Owner().IsShown()) level = l;
    ASSERT_NE(level, nullptr);
    SceneObject* cone = nullptr;
    for (auto* child : level->GetTransform().Children())
        if (child->Owner().Name() == "Cone") cone = &child->Owner();
    ASSERT_NE(cone, nullptr);
    ASSERT_NE(cone->Get<Body>(), nullptr);
    auto* car = PlayTest::Car(h.scene());
    const Vec3 at = cone->GetTransform().Position();
    // Six metres short of the cone, facing it, at 24 km/h.
    const Quat facing = FromEuler({0, 90, 0});
    car->Owner().Get<Body>()->MoveTo(at - facing * Vec3(0, 0, 6) + Vec3(0, 0.3f, 0), facing);
    car->Owner().Get<Body>()->SetVelocity(facing * Vec3(0, 0, 24 * Kmh));
    h.Frames(1);
    const int before = level->Touches();
    h.AdvanceGame(1.5);
    EXPECT_GT(glm::length(cone->GetTransform().Position() - at), 0.5f);
    EXPECT_GT(car->ForwardSpeed(), 0.5f * 24 * Kmh);
    EXPECT_EQ(level->Touches(), before + 1);
}

// Into each fixed thing of the city at 20 km/h, head on and at 30 and 60 degrees: the car
// stays on its wheels and, backing off, is free within a second.
TEST(Props, TheFixedOnesLetTheCarGoWithinASecond) {
    using Ravelo::Scenes::City::Builder;
    struct Kind {
        const char* name;
        std::function<void(Builder&)> build;
    };
    const Kind kinds[] = {{"bench", [](Builder& b) { b.Bench({0, 12}, 0, 0); }},
                          {"bench side-on", [](Builder& b) { b.Bench({0, 12}, 0, 90); }},
                          {"lamp post", [](Builder& b) { b.Lamp({0, 12}, 0); }},
                          {"tree", [](Builder& b) { b.Tree({0, 12}, 0); }},
                          // A gap narrower than the car, as by the harbour.
                          {"post by a rail", [](Builder& b) {
                               b.Lamp({0, 12}, 0);
                               b.Solid("RailingCollider", {1.3f, 0.6f, 12}, {0.2f, 1.2f, 10});
                           }}};
    std::printf("%-14s %6s %12s %14s\n", "kind", "angle", "hit (km/h)", "free after (s)");
    for (const Kind& kind : kinds)
        for (float angle : {0.f, 30.f, 60.f}) {
            SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(angle));
            // The thing, built at (0, 12) of the root, stands 10 m ahead of the car, which heads at
            // `angle` to the thing's own axes.
            const float heading = angle;
            Drive d([&](Scene& s, SceneObject& root) {
                Builder b(s, root, TestContent::Shipped().city, TestContent::Shipped().cars);
                kind.build(b);
                root.GetTransform().SetPosition(Vec3(0, 0, -12) + FromEuler({0, heading, 0}) * Vec3(0, 0, 10));
            }, heading);
            float hit = 0;
            ASSERT_TRUE(d.h.FramesUntil([&] {
                const float v = d.Speed();
                hit = std::max(hit, v);
                d.controller->SetInputs(v < 20 * Kmh ? 1.f : 0.f, 0, false);
                return hit > 15 * Kmh && v < 0.6f * hit;
            }, 900)) << "it met the thing";
            d.Hold(0, 0.3);
            const Vec3 stopped = d.car->GetTransform().Position();
            float freeAfter = -1;
            for (int frame = 1; frame <= 60 && freeAfter < 0; ++frame) {
                d.Hold(-1, 1.0 / 60);
                if (glm::length(d.car->GetTransform().Position() - stopped) > 0.3f) freeAfter = frame / 60.f;
            }
            std::printf("%-14s %6.0f %12.1f %14.2f\n", kind.name, angle, hit / Kmh, freeAfter);
            EXPECT_GT(freeAfter, 0) << "still held after a second";
            EXPECT_GT(d.car->GetTransform().UpAxis().y, 0.9f) << "on its wheels";
            EXPECT_GE(d.controller->WheelsOnGround(), 3) << "not hanging on it";
        }
}
