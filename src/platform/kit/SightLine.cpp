#include "platform/kit/SightLine.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <vector>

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
    return SweepDistance(scene.Physics().Native(), from, direction, length, radius, ignore ? ignore->Native() : nullptr);
}

float SweepDistance(btCollisionWorld& world, Engine::Vec3 from, Engine::Vec3 direction, float length, float radius,
                    const btCollisionObject* ignore) {
    const float n = glm::length(direction);
    if (n < 1e-6f || length <= 0) return length;
    const Engine::Vec3 to = from + direction / n * length;
    btSphereShape sphere(std::max(0.01f, radius));
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(Bt(from));
    b.setOrigin(Bt(to));
    AllBut hit(a.getOrigin(), b.getOrigin(), ignore);
    world.convexSweepTest(&sphere, a, b, hit);
    return hit.hasHit() ? length * std::clamp(static_cast<float>(hit.m_closestHitFraction), 0.f, 1.f) : length;
}

void SweepDistances(Engine::Scene& scene, std::span<const Engine::Vec3> froms, std::span<const Engine::Vec3> directions,
                    float length, float radius, const Engine::Body* ignore, std::span<float> distances) {
    SweepDistances(scene.Physics().Native(), froms, directions, length, radius, ignore ? ignore->Native() : nullptr,
                   distances);
}

namespace {

// One sweep of a group, with what Bullet's convex sweep hands its broad phase's ray test: the
// ray's inverse direction, its signs and its length.
struct Way {
    btTransform a, b;
    btVector3 inverse{0, 0, 0};
    unsigned int signs[3] = {0, 0, 0};
    btScalar lambdaMax = 0;
    bool live = false;
};

// The leaves of the broad phase's trees whose bounds meet a box, in no particular order.
struct Leaves final : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { found.push_back(leaf); }
    std::vector<const btDbvtNode*> found;
    btAlignedObjectArray<const btDbvtNode*> stack;
};

}  // namespace

void SweepDistances(btCollisionWorld& world, std::span<const Engine::Vec3> froms,
                    std::span<const Engine::Vec3> directions, float length, float radius,
                    const btCollisionObject* ignore, std::span<float> distances) {
    auto* tree = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase());
    constexpr std::size_t Most = 8;
    const std::size_t count = std::min({froms.size(), directions.size(), distances.size()});
    if (!tree || count > Most) {
        for (std::size_t i = 0; i < count; ++i)
            distances[i] = SweepDistance(world, froms[i], directions[i], length, radius, ignore);
        return;
    }
    btSphereShape sphere(std::max(0.01f, radius));
    // The sphere's bounds about its centre, as the convex sweep works them out.
    btVector3 shapeLo, shapeHi;
    const btVector3 still(0, 0, 0);
    sphere.calculateTemporalAabb(btTransform::getIdentity(), still, still, 1, shapeLo, shapeHi);

    Way ways[Most];
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        distances[i] = length;
        const float n = glm::length(directions[i]);
        if (n < 1e-6f || length <= 0) continue;
        Way& w = ways[i];
        w.live = true;
        any = true;
        w.a.setIdentity();
        w.b.setIdentity();
        w.a.setOrigin(Bt(froms[i]));
        w.b.setOrigin(Bt(froms[i] + directions[i] / n * length));
        const btVector3 along = w.b.getOrigin() - w.a.getOrigin();
        const btVector3 dir = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
        for (int k = 0; k < 3; ++k) {
            w.inverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            w.signs[k] = w.inverse[k] < btScalar(0);
        }
        w.lambdaMax = dir.dot(along);
        lo.setMin(w.a.getOrigin());
        lo.setMin(w.b.getOrigin());
        hi.setMax(w.a.getOrigin());
        hi.setMax(w.b.getOrigin());
    }
    if (!any) return;
    // Room round the ways, so that every leaf the ray tests would meet is among those gathered.
    const btVector3 room(0.05f, 0.05f, 0.05f);
    static thread_local Leaves leaves;
    leaves.found.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(lo + shapeLo - room, hi + shapeHi + room);
    for (const btDbvt& set : tree->m_sets) set.collideTVNoStackAlloc(set.m_root, box, leaves.stack, leaves);

    for (std::size_t i = 0; i < count; ++i) {
        const Way& w = ways[i];
        if (!w.live) continue;
        AllBut hit(w.a.getOrigin(), w.b.getOrigin(), ignore);
        for (const btDbvtNode* leaf : leaves.found) {
            // The broad phase's own test of a leaf against a sweep's ray.
            const btVector3 bounds[2] = {leaf->volume.Mins() - shapeHi, leaf->volume.Maxs() - shapeLo};
            btScalar enter = 1;
            if (!btRayAabb2(w.a.getOrigin(), w.inverse, w.signs, bounds, enter, 0, w.lambdaMax)) continue;
            if (hit.m_closestHitFraction == btScalar(0)) break;
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            if (!hit.needsCollision(proxy)) continue;
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            btCollisionWorld::objectQuerySingle(&sphere, w.a, w.b, o, o->getCollisionShape(), o->getWorldTransform(), hit, 0);
        }
        if (hit.hasHit()) distances[i] = length * std::clamp(static_cast<float>(hit.m_closestHitFraction), 0.f, 1.f);
    }
}

Engine::Vec3 InSight(Engine::Scene& scene, Engine::Vec3 pivot, Engine::Vec3 wanted, float radius, float least) {
    const float length = glm::length(wanted - pivot);
    if (length <= least) return wanted;
    const float share = ClearShare(scene, pivot, wanted, radius);
    if (share >= 1) return wanted;
    return pivot + (wanted - pivot) * std::max(share, least / length);
}

}  // namespace Kit
