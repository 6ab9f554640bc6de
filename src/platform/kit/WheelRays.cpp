#include "platform/kit/WheelRays.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace Kit {

void* WheelRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    struct Closest final : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& a, const btVector3& b, const btCollisionObject& self)
            : ClosestRayResultCallback(a, b), self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != &self && o->hasContactResponse() && ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject& self;
    } ray(from, to, _chassis);
    // The default ray test against a box is only approximate: on a wide floor its hits
    // scatter by centimetres, which shakes the suspension and keeps the car from resting.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace Kit
