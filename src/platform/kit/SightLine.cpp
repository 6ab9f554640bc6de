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

// One sweep of a group, with what Bullet's convex sweep hands its broad phase's ray test: the
// ray's inverse direction, its signs and its length.
struct Way {
    btTransform a, b;
    btVector3 inverse{0, 0, 0};
    unsigned int signs[3] = {0, 0, 0};
    btScalar lambdaMax = 0;
};

Way MakeWay(const btVector3& from, const btVector3& to) {
    Way w;
    w.a.setIdentity();
    w.b.setIdentity();
    w.a.setOrigin(from);
    w.b.setOrigin(to);
    const btVector3 along = to - from;
    const btVector3 dir = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
    for (int k = 0; k < 3; ++k) {
        w.inverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
        w.signs[k] = w.inverse[k] < btScalar(0);
    }
    w.lambdaMax = dir.dot(along);
    return w;
}

// The leaves of the broad phase's trees whose bounds meet a box, in no particular order.
struct Leaves final : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { found.push_back(leaf); }
    std::vector<const btDbvtNode*> found;
    btAlignedObjectArray<const btDbvtNode*> stack;
};

// Sweeps of a sphere along ways near one another, each answered as Bullet's convex sweep answers
// it (the closest hit's fraction of the way, 1 when clear), with the broad phase asked once for
// all of them: the leaves round all the ways are gathered, and each way meets those of them that
// its own ray test would have met. `make` gives a way's result callback (its filter).
template <class Make>
void SweepGroup(btDbvtBroadphase& tree, const btSphereShape& sphere, std::span<const Way> ways, Make make,
                btScalar* fractions) {
    // The sphere's bounds about its centre, as the convex sweep works them out.
    btVector3 shapeLo, shapeHi;
    const btVector3 still(0, 0, 0);
    sphere.calculateTemporalAabb(btTransform::getIdentity(), still, still, 1, shapeLo, shapeHi);
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const Way& w : ways) {
        lo.setMin(w.a.getOrigin());
        lo.setMin(w.b.getOrigin());
        hi.setMax(w.a.getOrigin());
        hi.setMax(w.b.getOrigin());
    }
    // Room round the ways, so that every leaf a ray test would meet is among those gathered.
    const btVector3 room(0.05f, 0.05f, 0.05f);
    static thread_local Leaves leaves;
    leaves.found.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(lo + shapeLo - room, hi + shapeHi + room);
    for (const btDbvt& set : tree.m_sets) set.collideTVNoStackAlloc(set.m_root, box, leaves.stack, leaves);

    for (std::size_t i = 0; i < ways.size(); ++i) {
        const Way& w = ways[i];
        auto hit = make(w);
        for (const btDbvtNode* leaf : leaves.found) {
            // The broad phase's own test of a leaf against the way's ray.
            const btVector3 bounds[2] = {leaf->volume.Mins() - shapeHi, leaf->volume.Maxs() - shapeLo};
            btScalar enter = 1;
            if (!btRayAabb2(w.a.getOrigin(), w.inverse, w.signs, bounds, enter, 0, w.lambdaMax)) continue;
            if (hit.m_closestHitFraction == btScalar(0)) break;
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            if (!hit.needsCollision(proxy)) continue;
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            btCollisionWorld::objectQuerySingle(&sphere, w.a, w.b, o, o->getCollisionShape(), o->getWorldTransform(),
                                                hit, 0);
        }
        fractions[i] = hit.hasHit() ? hit.m_closestHitFraction : btScalar(1);
    }
}

}  // namespace

float ClearShare(Engine::Scene& scene, Engine::Vec3 from, Engine::Vec3 to, float radius) {
    return ClearShare(scene.Physics().Native(), from, to, radius);
}

float ClearShare(btCollisionWorld& world, Engine::Vec3 from, Engine::Vec3 to, float radius) {
    if (glm::length(to - from) < 1e-4f) return 1;
    btSphereShape sphere(std::max(0.01f, radius));
    const Way way = MakeWay(Bt(from), Bt(to));
    btScalar share = 1;
    if (auto* tree = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())) {
        SweepGroup(
            *tree, sphere, std::span(&way, 1),
            [](const Way& w) { return FixedOnly(w.a.getOrigin(), w.b.getOrigin()); }, &share);
        return std::clamp(static_cast<float>(share), 0.f, 1.f);
    }
    FixedOnly hit(way.a.getOrigin(), way.b.getOrigin());
    world.convexSweepTest(&sphere, way.a, way.b, hit);
    return hit.hasHit() ? std::clamp(static_cast<float>(hit.m_closestHitFraction), 0.f, 1.f) : 1.f;
}

float SweepDistance(Engine::Scene& scene, Engine::Vec3 from, Engine::Vec3 direction, float length, float radius,
                    const Engine::Body* ignore) {
    return SweepDistance(scene.Physics().Native(), from, direction, length, radius,
                         ignore ? ignore->Native() : nullptr);
}

float SweepDistance(btCollisionWorld& world, Engine::Vec3 from, Engine::Vec3 direction, float length, float radius,
                    const btCollisionObject* ignore) {
    const float n = glm::length(direction);
    if (n < 1e-6f || length <= 0) return length;
    const Engine::Vec3 to = from + direction / n * length;
    btSphereShape sphere(std::max(0.01f, radius));
    const Way way = MakeWay(Bt(from), Bt(to));
    AllBut hit(way.a.getOrigin(), way.b.getOrigin(), ignore);
    world.convexSweepTest(&sphere, way.a, way.b, hit);
    return hit.hasHit() ? length * std::clamp(static_cast<float>(hit.m_closestHitFraction), 0.f, 1.f) : length;
}

void SweepDistances(Engine::Scene& scene, std::span<const Engine::Vec3> froms, std::span<const Engine::Vec3> directions,
                    float length, float radius, const Engine::Body* ignore, std::span<float> distances) {
    SweepDistances(scene.Physics().Native(), froms, directions, length, radius, ignore ? ignore->Native() : nullptr,
                   distances);
}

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
    // The sweeps with a way to go, as SweepDistance makes each; the others answer their length.
    Way ways[Most];
    std::size_t of[Most];
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        distances[i] = length;
        const float norm = glm::length(directions[i]);
        if (norm < 1e-6f || length <= 0) continue;
        ways[n] = MakeWay(Bt(froms[i]), Bt(froms[i] + directions[i] / norm * length));
        of[n++] = i;
    }
    if (n == 0) return;
    btSphereShape sphere(std::max(0.01f, radius));
    btScalar fractions[Most];
    SweepGroup(*tree, sphere, std::span(ways, n),
               [&](const Way& w) { return AllBut(w.a.getOrigin(), w.b.getOrigin(), ignore); }, fractions);
    for (std::size_t k = 0; k < n; ++k)
        if (fractions[k] < 1) distances[of[k]] = length * std::clamp(static_cast<float>(fractions[k]), 0.f, 1.f);
}

Engine::Vec3 InSight(Engine::Scene& scene, Engine::Vec3 pivot, Engine::Vec3 wanted, float radius, float least) {
    const float length = glm::length(wanted - pivot);
    if (length <= least) return wanted;
    const float share = ClearShare(scene, pivot, wanted, radius);
    if (share >= 1) return wanted;
    return pivot + (wanted - pivot) * std::max(share, least / length);
}

}  // namespace Kit
