/*
 * Puts the scene's car at a scripted spot by moving its physics body, so the simulation carries on
 * from there.
 */
#include "ScriptCar.h"

#include <string>

#include "ScriptPlay.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/VehicleController.h"

namespace App {

namespace {
// A car is set this far above the ground and drops onto its wheels.
constexpr float DropHeight = 0.3f;

// Null means the failure has already been recorded, and the caller only has to return false.
Kit::VehicleController* Car(ScriptPlayer& p, const std::string& command) {
    auto* car = p.Scene().FindFirst<Kit::VehicleController>();
    if (!car) p.Fail(command + ": no car in the scene");
    return car;
}
}  // namespace

Steps<bool> PlaceCar(ScriptPlayer& p, const ScriptCommand& c) {
    auto* car = Car(p, "place car");
    if (!car) co_return false;
    // The command's y holds the world's Z and its z the heading; the height is not scriptable.
    const Engine::Vec3 at{static_cast<float>(c.x), DropHeight, static_cast<float>(c.y)};
    const Engine::Quat facing = Engine::FromEuler({0, static_cast<float>(c.z), 0});
    if (auto* body = car->Owner().Get<Engine::Body>()) {
        body->MoveTo(at, facing);
        // Moving a body does not stop it: without these two calls the car would carry its old
        // speed and spin to the new place.
        body->SetVelocity(Engine::Vec3(0));
        body->SetAngularVelocity(Engine::Vec3(0));
    }
    co_return true;
}

}  // namespace App
