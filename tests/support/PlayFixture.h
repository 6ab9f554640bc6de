#pragma once
// Pieces of a play scene for the tests: car templates in a resources folder, a floor, and a
// level container whose levels carry their spawn point as first child.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/kit/VehicleController.h"
#include "testing/Harness.h"

namespace PlayTest {

inline constexpr const char* CarFolder = "Prefabs/Cars";

// A car as the car templates build it: tagged "Player", a body, its box and the controller.
inline Engine::TemplatePtr CarTemplate(const std::string& name) {
    return std::make_shared<Engine::Template>(name, [](Engine::SceneObject& root) {
        root.SetTag("Player");
        Kit::CarSettings settings;
        root.Add<Engine::Body>().mass = settings.mass;
        root.Add<Engine::BoxCollider>(settings.size);
        root.Add<Kit::VehicleController>(settings);
    });
}

// A template that is no car (a prop that strayed into the folder).
inline Engine::TemplatePtr PropTemplate(const std::string& name) {
    return std::make_shared<Engine::Template>(name, [](Engine::SceneObject& root) { root.Add<Engine::Body>(); });
}

// The active scene's object of that name; the test fails when there is none.
inline Engine::SceneObject& Named(Engine::Harness& h, const std::string& name) {
    auto* o = h.scene().FindAnyByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
}

// Fills the car folder anew with `cars` cars named Car0, Car1, ...
inline void AddCars(int cars) {
    Engine::ResourceFolders::Clear(CarFolder);
    for (int i = 0; i < cars; ++i) Engine::ResourceFolders::Add(CarFolder, CarTemplate("Car" + std::to_string(i)));
}

inline Engine::SceneObject& Floor(Engine::Scene& s) {
    auto& floor = s.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.Add<Engine::BoxCollider>(Engine::Vec3(1000, 1, 1000));
    return floor;
}

// A body that is no player's car, for the things that must answer only the player.
inline Engine::SceneObject& Traffic(Engine::Scene& s, Engine::Vec3 at) {
    auto& o = s.CreateObject("Traffic");
    o.GetTransform().SetPosition(at);
    o.Add<Engine::Body>();
    o.Add<Engine::BoxCollider>(Engine::Vec3(1));
    return o;
}

// Puts a body at a place, at rest, and lets two frames of physics see it there: onto a trigger
// or a prop, or off it again.
inline void MoveBody(Engine::Harness& h, Engine::SceneObject& o, Engine::Vec3 at) {
    auto* body = o.Get<Engine::Body>();
    body->MoveTo(at, Engine::Quat(1, 0, 0, 0));
    body->SetVelocity(Engine::Vec3(0));
    body->SetAngularVelocity(Engine::Vec3(0));
    h.Frames(2);
}

// The car of the scene: the first vehicle controller.
inline Kit::VehicleController* Car(Engine::Scene& s) { return s.FindFirst<Kit::VehicleController>(); }

}  // namespace PlayTest
