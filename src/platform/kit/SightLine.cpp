#include "platform/kit/SightLine.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"

namespace Kit {

namespace {

btVector3 Bt(Engine::Vec3 v) { return {v.x, v.y, v.z}; }

struct FixedOnly final : btCollisionWorld::ClosestConvexResultCallback {
    FixedOnly(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->hasContactResponse() && o->isStaticOrKinematicObject() &&
               ClosestConvexResultCallback::needsCollision(proxy);
    }
};

struct AllBut final : btCollisionWorld::ClosestConvexResultCallback {
    AllBut(const btVector3& a, const btVector3& b, const btCollisionObject* self)
        : ClosestConvexResultCallback(a, b), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && o->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
};

}  // namespace

float ClearShare(Engine::Scene& scene, Engine::Vec3 from, Engine::Vec3 to, float radius) {
    if (glm::length(to - from) < 1e-4f) return 1;
    btDiscreteDynamicsWorld& world = scene.Physics().Native();
    btSphereShape sphere(std::max(0.01f, radius));
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(Bt(from));
    b.setOrigin(Bt(to));
    FixedOnly hit(a.getOrigin(), b.getOrigin());
    world.convexSweepTest(&sphere, a, b, hit);
    return hit.hasHit() ? std::clamp(static_cast<float>(hit.m_closestHitFraction), 0.f, 1.f) : 1.f;
}

float SweepDistance(Engine::Scene& scene, Engine::Vec3 from, Engine::Vec3 direction, float length, float radius,
                    const Engine::Body* ignore) {
    const float n = glm::length(direction);
    if (n < 1e-6f || length <= 0) return length;
    const Engine::Vec3 to = from + direction / n * length;
    btSphereShape sphere(std::max(0.01f, radius));
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(Bt(from));
    b.setOrigin(Bt(to));
    AllBut hit(a.getOrigin(), b.getOrigin(), ignore ? ignore->Native() : nullptr);
    scene.Physics().Native().convexSweepTest(&sphere, a, b, hit);
    return hit.hasHit() ? length * std::clamp(static_cast<float>(hit.m_closestHitFraction), 0.f, 1.f) : length;
}

Engine::Vec3 InSight(Engine::Scene& scene, Engine::Vec3 pivot, Engine::Vec3 wanted, float radius, float least) {
    const float length = glm::length(wanted - pivot);
    if (length <= least) return wanted;
    const float share = ClearShare(scene, pivot, wanted, radius);
    if (share >= 1) return wanted;
    return pivot + (wanted - pivot) * std::max(share, least / length);
}

}  // namespace Kit
