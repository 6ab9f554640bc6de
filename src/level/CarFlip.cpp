#include "level/CarFlip.h"

#include "platform/engine/Math.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Game {

void CarFlip::OnStarted() {
    if (auto* car = GetScene().FindFirst<Kit::VehicleController>()) _car = car->Owner();
}

bool CarFlip::CanFlip() const {
    const Engine::SceneObject* car = _car.Get();
    if (!car) return false;
    return glm::dot(car->GetTransform().UpAxis(), -Engine::Up) > _flipMagnitude;
}

void CarFlip::Flip() {
    Engine::SceneObject* car = _car.Get();
    if (!car || !CanFlip()) return;
    // Upright, facing the world's forward axis; the position and the motion stay as they are.
    const Engine::Quat upright(1, 0, 0, 0);
    if (auto* body = car->Get<Engine::Body>()) body->MoveTo(car->GetTransform().Position(), upright);
    else car->GetTransform().SetRotation(upright);
}

}  // namespace Ravelo::Game
