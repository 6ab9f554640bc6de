#include "ScriptCar.h"

#include <cmath>
#include <string>

#include "ScriptPlay.h"
#include "ScriptWords.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/VehicleController.h"

namespace App {

namespace {
// The car stands on its wheels when its up axis is within about 25 degrees of the world's.
constexpr float UprightCos = 0.9f;
// A car is set this far above the ground and drops onto its wheels.
constexpr float DropHeight = 0.3f;

Kit::VehicleController* Car(ScriptPlayer& p, const std::string& command) {
    auto* car = p.Scene().FindFirst<Kit::VehicleController>();
    if (!car) p.Fail(command + ": no car in the scene");
    return car;
}
}  // namespace

Steps<bool> PlaceCar(ScriptPlayer& p, const ScriptCommand& c) {
    auto* car = Car(p, "place car");
    if (!car) co_return false;
    const Engine::Vec3 at{static_cast<float>(c.x), DropHeight, static_cast<float>(c.y)};
    const Engine::Quat facing = Engine::FromEuler({0, static_cast<float>(c.z), 0});
    if (auto* body = car->Owner().Get<Engine::Body>()) {
        body->MoveTo(at, facing);
        body->SetVelocity(Engine::Vec3(0));
        body->SetAngularVelocity(Engine::Vec3(0));
    }
    co_return true;
}

Steps<bool> ExpectCar(ScriptPlayer& p, const ScriptCommand& c) {
    auto* car = Car(p, "expect car");
    if (!car) co_return false;
    const auto& t = car->GetTransform();
    const Engine::Vec3 pos = t.Position();
    const float off = std::hypot(pos.x - static_cast<float>(c.x), pos.z - static_cast<float>(c.y));
    const bool upright = glm::dot(t.UpAxis(), Engine::Up) > UprightCos;
    if (off <= c.z && upright) co_return true;
    p.Fail("expected the car upright within " + ScriptWords::Number(c.z) + " m of " + ScriptWords::Number(c.x) + ", " +
           ScriptWords::Number(c.y) + ", got " + (upright ? "upright" : "tipped over") + " at " +
           ScriptWords::Number(std::round(pos.x * 10) / 10) + ", " + ScriptWords::Number(std::round(pos.z * 10) / 10));
    co_return false;
}

}  // namespace App
