/*
 * Finds the ground under a wheel: the nearest solid object a ray meets, leaving out the car
 * itself. castRay gathers the broad phase's proxies around the car once per broad phase pass and
 * lets the later rays of that pass reuse the list while they stay inside the gathered box. Each
 * candidate goes through the filter and then to Meet, which solves boxes and spheres directly,
 * walks into compounds and hands other shapes to Bullet. Without a tree, the broad phase's own ray
 * test supplies the candidates. CastByBullet answers the same question through the world's ray
 * test and touches none of the gathered state.
 */
#include "platform/kit/WheelRays.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

namespace Kit {

namespace {

// The ray's filter of Bullet's ray test, and ours: not the car, nothing that only reports.
bool Wanted(const btCollisionObject& o, const btCollisionObject& self, const btBroadphaseProxy& proxy) {
    const bool filter = (proxy.m_collisionFilterGroup & btBroadphaseProxy::AllFilter) != 0 &&
                        (btBroadphaseProxy::DefaultFilter & proxy.m_collisionFilterMask) != 0;
    return filter && &o != &self && o.hasContactResponse();
}

struct Closest final : btCollisionWorld::ClosestRayResultCallback {
    Closest(const btVector3& a, const btVector3& b, const btCollisionObject& self)
        : ClosestRayResultCallback(a, b), self(self) {
        // Bullet then casts convex shapes by GJK instead of its sub-simplex method; RayBox and
        // RaySphere follow that cast for rays that start inside.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(*static_cast<const btCollisionObject*>(proxy->m_clientObject), self, *proxy);
    }
    const btCollisionObject& self;
};

// The ray from a to b (in the box's frame) against a box of half extents h (its margin
// included): the fraction and the outward normal of the face it enters by. A ray that starts
// within the margin's shell meets the box at once, one that starts deeper inside passes
// through: so the convex cast answers.
bool RayBox(const btVector3& a, const btVector3& b, const btVector3& h, btScalar margin, btScalar& fraction,
            btVector3& normal) {
    // The start clamped into the box without its margin, so out is the shortest way from that core
    // to the start. With h 1 and margin 0.04, a start at x = 0.98 gives core 0.96 and out 0.02:
    // within the shell, fraction 0, normal +x. A zero out means the start lies in the core, which
    // counts as a miss.
    btVector3 core = a;
    core.setMax(-(h - btVector3(margin, margin, margin)));
    core.setMin(h - btVector3(margin, margin, margin));
    const btVector3 out = a - core;
    if (out.length2() <= margin * margin) {
        if (out.isZero()) return false;
        fraction = 0;
        normal = out.normalized();
        return true;
    }
    const btVector3 d = b - a;
    // Slab test: the ray is in the box from the latest entry to the earliest exit. From y = 2 to y
    // = -2 with h 1 it enters at 0.25 and leaves at 0.75, so the hit is at y = 1 with normal +y.
    // Since exit begins at 1, a box beyond the ray's end fails as enter > exit.
    btScalar enter = 0, exit = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces has no crossing to divide for; it misses unless it
        // already runs between them.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar t0 = (-h[i] - a[i]) * inv, t1 = (h[i] - a[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    // No face was crossed on the way in, so there is no normal to give.
    if (axis < 0) return false;
    fraction = enter;
    normal.setZero();
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// The sphere's centre is the origin here. Solves |a + t d| = r with the halved linear term and
// takes the smaller root, the near side. From y = 3 to y = -1 with r 1: dd 16, c 8, half -12, disc
// 16, so t = (12 - 4) / 16 = 0.5, at y = 1.
bool RaySphere(const btVector3& a, const btVector3& b, btScalar r, btScalar& fraction, btVector3& normal) {
    const btVector3 d = b - a;
    const btScalar dd = d.length2();
    if (dd <= 0) return false;
    const btScalar c = a.length2() - r * r;
    if (c <= 0) {  // starts inside: met at once, as the convex cast meets it
        // At the exact centre no direction can serve as the normal.
        if (a.isZero()) return false;
        fraction = 0;
        normal = a.normalized();
        return true;
    }
    const btScalar half = a.dot(d);
    const btScalar disc = half * half - dd * c;
    // A half of zero or more means the ray does not approach the centre; a negative disc means its
    // line passes the sphere by.
    if (half >= 0 || disc < 0) return false;
    const btScalar t = (-half - std::sqrt(disc)) / dd;
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (a + d * t).normalized();
    return true;
}

// Broad phase candidates, met exactly where the shape allows; the closest hit wins.
struct Rays final : btBroadphaseRayCallback {
    Rays(btCollisionWorld& world, const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : world(world), self(self), from(from), to(to) {
        // These fields are what Bullet's tree walk reads in rayTest: inverse direction, signs and
        // the ray's length. The two ends must differ, or normalizing divides by zero.
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the start.
        if (best == 0) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Wanted(*o, self, *proxy)) return true;
        Meet(*o, *o->getCollisionShape(), o->getWorldTransform());
        return true;
    }

    // Works in the shape's own frame. A pose only rotates and moves, so fractions found there
    // compare directly with best, which is shared by all shapes and objects of this ray.
    void Meet(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose) {
        btScalar f = 0;
        btVector3 n;
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const auto& box = static_cast<const btBoxShape&>(shape);
                if (!RayBox(pose.invXform(from), pose.invXform(to), box.getHalfExtentsWithMargin(), box.getMargin(), f, n)) return;
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE: {
                const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
                if (!RaySphere(pose.invXform(from), pose.invXform(to), r, f, n)) return;
                break;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto& compound = static_cast<const btCompoundShape&>(shape);
                // Children are met under the outer object o, so a hit reports the whole body
                // rather than its part.
                for (int i = 0; i < compound.getNumChildShapes(); ++i)
                    Meet(o, *compound.getChildShape(i), pose * compound.getChildTransform(i));
                return;
            }
            default: {
                Closest ray(from, to, self);
                // Starting from the best so far lets Bullet drop farther hits early.
                ray.m_closestHitFraction = best;
                btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from),
                                                btTransform(btMatrix3x3::getIdentity(), to),
                                                const_cast<btCollisionObject*>(&o), &shape, pose, ray);
                if (ray.hasHit() && ray.m_closestHitFraction < best) {
                    best = ray.m_closestHitFraction;
                    normal = ray.m_hitNormalWorld;
                    hit = &o;
                }
                return;
            }
        }
        // On a tie the first one met stays. As best begins at 1, a shape touched just at the ray's
        // end is no hit.
        if (f >= best) return;
        best = f;
        normal = pose.getBasis() * n;
        hit = &o;
    }

    btCollisionWorld& world;
    const btCollisionObject& self;
    btVector3 from, to;
    btScalar best = 1;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* hit = nullptr;
};

}  // namespace

// Refills _near for the box that castRay checks later rays against. The list is unfiltered and may
// hold the car itself; Rays::process sorts that out.
void WheelRays::Gather(const btVector3& lo, const btVector3& hi) {
    // The car's bounds and the ray, with room for the other wheels' rays of the step.
    _lo = lo;
    _hi = hi;
    // A chassis without a broad phase proxy adds no bounds, leaving the ray and the room around
    // it.
    if (const btBroadphaseProxy* own = _chassis.getBroadphaseHandle()) {
        _lo.setMin(own->m_aabbMin);
        _hi.setMax(own->m_aabbMax);
    }
    const btVector3 room(1, 1, 1);
    _lo -= room;
    _hi += room;
    struct Collect final : btDbvt::ICollide {
        explicit Collect(std::vector<const btBroadphaseProxy*>& out) : out(out) {}
        void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<const btBroadphaseProxy*>(leaf->data)); }
        std::vector<const btBroadphaseProxy*>& out;
    } collect(_near);
    _near.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(_lo, _hi);
    // The broad phase keeps moving and resting objects in separate trees, so both are searched.
    for (const btDbvt& set : _tree->m_sets) set.collideTVNoStackAlloc(set.m_root, box, _stack, collect);
    // Bullet raises m_pid with each collision pass, when proxies may have moved; a different
    // number tells castRay the list is out of date.
    _pass = _tree->m_pid;
}

// Returns the object hit, or null with result left as it was.
void* WheelRays::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    Rays rays(_world, _chassis, from, to);
    if (_tree) {
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        // The list is complete just within the gathered box, so a ray reaching outside could miss
        // ground and needs a new gathering.
        const bool inside = lo.x() >= _lo.x() && lo.y() >= _lo.y() && lo.z() >= _lo.z() && hi.x() <= _hi.x() &&
                            hi.y() <= _hi.y() && hi.z() <= _hi.z();
        if (_tree->m_pid != _pass || !inside) Gather(lo, hi);
        // The list covers far more than one ray, so a cheap box check comes before the exact test.
        for (const btBroadphaseProxy* p : _near)
            if (TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax)) rays.process(p);
    } else {
        _world.getBroadphase()->rayTest(from, to, rays);
    }
    if (!rays.hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, rays.best);
    result.m_hitNormalInWorld = rays.normal.normalized();
    result.m_distFraction = rays.best;
    return const_cast<btCollisionObject*>(rays.hit);
}

void* WheelRays::CastByBullet(btCollisionWorld& world, const btCollisionObject& chassis, const btVector3& from,
                              const btVector3& to, btVehicleRaycasterResult& result) {
    Closest ray(from, to, chassis);
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace Kit
