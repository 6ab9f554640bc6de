#include "platform/kit/CarTouches.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/TouchEvents.h"
#include "platform/kit/VehicleController.h"

namespace Kit {

bool CarTouches::IsBlow(Engine::Vec3 normal, Engine::Vec3 relativeVelocity) const {
    return std::abs(normal.y) <= maxUpright && std::abs(glm::dot(relativeVelocity, normal)) >= minSpeed;
}

void CarTouches::OnHit(const Engine::Hit& hit) {
    if (!hit.other || hit.other->isTrigger || !IsBlow(hit.normal, hit.relativeVelocity)) return;
    // Only what stays put: a loose prop is knocked over, not struck.
    if (const Engine::Body* body = hit.other->AttachedBody(); body && !body->kinematic && body->mass > 0) return;
    if (auto* controller = Owner().Get<VehicleController>(); controller && controller->held) return;
    // A shown level counts its own touches (Obstacle).
    if (GetScene().FindFirst<ParkingLevel>()) return;
    const double now = Engine::Time::Now();
    if (now - _lastAt < gapSeconds) return;
    _lastAt = now;
    TouchEvents::SendTouch(hit.point);
}

}  // namespace Kit
