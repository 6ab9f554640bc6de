/*
 * Decides whether a physics hit came from the car and passes it to the level above this object.
 * The level alone judges whether the hit is a new touch, so sound and effects follow its answer,
 * not the raw hit.
 */
#include "platform/kit/Obstacle.h"

#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/TouchEvents.h"
#include "platform/kit/VehicleController.h"

namespace Kit {

bool Obstacle::IsCar(const Engine::SceneObject& o) {
    for (const Engine::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (t->Owner().HasTag("Player") || t->Owner().Has<VehicleController>()) return true;
    return false;
}

void Obstacle::OnStarted() {
    if (level) return;
    // The search starts at the parent and stops at the nearest level.
    for (const Engine::Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* l = t->Owner().Get<ParkingLevel>()) {
            level = l;
            return;
        }
}

void Obstacle::OnHit(const Engine::Hit& hit) {
    if (!level || !hit.otherObject || !IsCar(*hit.otherObject)) return;
    // A new touch sounds, sparks and shakes where the car met the obstacle.
    if (level->Touch(Owner())) TouchEvents::SendTouch(hit.point);
}

}  // namespace Kit
