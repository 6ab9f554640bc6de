// The car templates of the play scene: one per catalogue car, in catalogue order, each a car the
// kit can drive that rests on its wheels.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Cars.h"
#include "garage/CarLoad.h"
#include "testing/Harness.h"
#include "support/ShippedContent.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/kit/PaintHolder.h"
#include "platform/kit/VehicleController.h"
#include "platform/kit/VehicleSound.h"
#include "scenes/play/CarLooks.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"

using namespace Engine;
using namespace Ravelo::Scenes;
using Ravelo::Menu::CarLoad;

TEST(CarTemplates, OneDrivableCarPerCatalogueEntryInOrder) {
    Harness h;
    RegisterGameScenes(h.runtime(), TestContent::Shipped());
    const auto& catalogue = TestContent::Shipped().cars;
    auto templates = ResourceFolders::Load(CarTemplatesFolder);
    ASSERT_EQ(templates.size(), catalogue.cars.size());

    h.Build([&](Scene& s) {
        for (auto& t : templates) s.Instantiate(*t).Hide();
    });
    auto cars = h.scene().FindAll<CarLoad>(true);
    ASSERT_EQ(cars.size(), catalogue.cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(catalogue.cars[i].name);
        EXPECT_EQ(templates[i]->Name(), catalogue.cars[i].name);
        EXPECT_TRUE(templates[i]->Carries<Kit::VehicleController>());
        auto& car = cars[i]->Owner();
        EXPECT_EQ(cars[i]->GetIndex(), static_cast<int>(i));
        EXPECT_EQ(car.Tag(), PlayerTag);
        ASSERT_NE(car.Get<Body>(), nullptr);
        // The body meets the world as a compound of boxes close to its shape, spanning the car's
        // size (a little wider where the arches swell).
        EXPECT_GE(car.GetAll<BoxCollider>().size(), 5u);
        const auto bounds = Kit::BodyBoundsOf(car);
        ASSERT_TRUE(bounds);
        const Vec3 size = catalogue.cars[i].settings.size;
        EXPECT_NEAR(bounds->size.z, size.z, 0.01f);
        EXPECT_NEAR(bounds->size.y, size.y, 0.02f);
        EXPECT_GE(bounds->size.x, size.x - 0.01f);
        EXPECT_LE(bounds->size.x, size.x + 0.17f);
        EXPECT_EQ(car.Get<Kit::VehicleController>()->settings.mass, catalogue.cars[i].settings.mass);
        EXPECT_NE(car.Get<Kit::VehicleSound>(), nullptr);
        auto* paint = car.Get<Kit::PaintHolder>();
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->carId, std::to_string(i));
        EXPECT_EQ(paint->colors, catalogue.paint);
        // The paint holder paints the renderer that the colour keys are read from.
        ASSERT_FALSE(cars[i]->_carFrameRenderers.empty());
        EXPECT_EQ(cars[i]->_carFrameRenderers[0].Render()->Main(), paint->paint);
        EXPECT_EQ(paint->paint->mainColor, catalogue.cars[i].body);
        ASSERT_FALSE(cars[i]->_mirrorRenderers.empty());
        EXPECT_EQ(cars[i]->_mirrorRenderers[0].Render()->Main()->mainColor, catalogue.cars[i].glass);
        ASSERT_TRUE(cars[i]->_neon);
        EXPECT_EQ(cars[i]->_neon->material->mainColor, catalogue.cars[i].neon);
    }
}

TEST(CarTemplates, GarageCarsStayOnTheStandAndPaintAlone) {
    Harness h;
    const auto& catalogue = TestContent::Shipped().cars;
    auto data = GarageCarData(catalogue);
    ASSERT_EQ(data.size(), catalogue.cars.size());
    for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i].Price, catalogue.cars[i].price);
    EXPECT_FALSE(data[0].Prefab->Carries<Body>());

    h.Build([&](Scene& s) {
        s.Instantiate(*data[0].Prefab, {0, 0, 0}, Quat{1, 0, 0, 0});
        s.Instantiate(*data[0].Prefab, {5, 0, 0}, Quat{1, 0, 0, 0});
    });
    auto holders = h.scene().FindAll<Kit::PaintHolder>();
    ASSERT_EQ(holders.size(), 2u);
    holders[0]->paint->mainColor = catalogue.paint[3];
    EXPECT_EQ(holders[1]->paint->mainColor, catalogue.cars[0].body) << "each copy has its own paint";
    h.AdvanceGame(1);
    EXPECT_EQ(holders[1]->GetTransform().Position(), Vec3(5, 0, 0));
}

// The root stands on the ground between the wheels, so a spawn point on the ground is where the
// car comes to rest.
TEST(CarTemplates, ADroppedCarSettlesOnItsWheelsAtItsRoot) {
    Harness h;
    const auto& catalogue = TestContent::Shipped().cars;
    for (int i : {0, static_cast<int>(catalogue.cars.size()) - 1}) {
        SCOPED_TRACE(catalogue.cars[static_cast<std::size_t>(i)].name);
        auto car = MakeCarTemplate(catalogue, i, CarUse::Drive);
        Transform* root = nullptr;
        h.Build([&](Scene& s) {
            auto& floor = s.CreateObject("Floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(200, 1, 200));
            root = &s.Instantiate(*car, {0, 0.05f, 0}, Quat{1, 0, 0, 0}).GetTransform();
        });
        h.AdvanceGame(4);
        EXPECT_NEAR(root->Position().y, 0, 0.08);
        EXPECT_NEAR(root->UpAxis().y, 1, 0.01);
    }
}

// The wheels roll with the car and the front ones turn with the steering; the brake lamps flare
// while throttle opposes the way it rolls.
TEST(CarTemplates, WheelsRollAndSteerAndTheBrakeLampsLightWhenBraking) {
    Harness h;
    const auto& catalogue = TestContent::Shipped().cars;
    auto car = MakeCarTemplate(catalogue, 0, CarUse::Drive);
    SceneObject* root = nullptr;
    h.Build([&](Scene& s) {
        auto& floor = s.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.Add<BoxCollider>(Vec3(400, 1, 400));
        root = &s.Instantiate(*car, {0, 0.05f, 0}, Quat{1, 0, 0, 0});
    });
    auto* looks = root->Get<CarLooks>();
    ASSERT_NE(looks, nullptr);
    ASSERT_EQ(looks->wheels.size(), 4u);
    auto* vc = root->Get<Kit::VehicleController>();
    h.AdvanceGame(1);
    const Vec3 rollBefore = looks->wheels[2].pivot->LocalEulerAngles();
    vc->SetInputs(1, 0.5f, false);
    h.AdvanceGame(2);
    vc->SetInputs(1, 0.5f, false);
    h.AdvanceGame(0.1f);
    ASSERT_GT(vc->ForwardSpeed(), 1);
    ASSERT_GT(vc->WheelAngle(), 5);
    for (const auto& w : looks->wheels) {
        // The heading of the wheel's axle, whatever its roll.
        const Vec3 axle = w.pivot->LocalRotation() * Vec3(1, 0, 0);
        const float heading = -glm::degrees(std::atan2(axle.z, axle.x));
        const float want = w.front ? vc->WheelAngle() : 0;
        EXPECT_NEAR(heading, want, 0.5f) << (w.front ? "front" : "rear");
    }
    EXPECT_NE(looks->wheels[2].pivot->LocalEulerAngles(), rollBefore) << "the rear wheel rolled";
    EXPECT_FLOAT_EQ(looks->brakeLamp->brightness, CarLooks::TailOn);
    vc->SetInputs(-1, 0, false);
    h.AdvanceGame(0.05f);
    EXPECT_FLOAT_EQ(looks->brakeLamp->brightness, CarLooks::Braking);
    EXPECT_FLOAT_EQ(looks->reverseLamp->brightness, 0);
}
