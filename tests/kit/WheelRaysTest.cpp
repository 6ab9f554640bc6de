// The wheels' exact ray tests against Bullet's convex cast, on a world of turned boxes, spheres
// and compounds of both.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/kit/WheelRays.h"

namespace {

// Casts the same ray twice, once through castRay and once through CastByBullet, and checks that
// both name the same object at the same distance. A World holds the shapes and objects, Ours and
// Bullets each reduce a cast to an Answer, and the first test compares those over random rays. The
// second uses a hand-placed world whose fractions can be worked out on paper. Add takes ownership
// of the shape it is given, so a pointer may be passed to it only once.
struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCollisionObject car;

    btCollisionObject& Add(btCollisionShape* shape, const btTransform& pose, int flags = 0) {
        shapes.emplace_back(shape);
        auto& o = *objects.emplace_back(std::make_unique<btCollisionObject>());
        o.setCollisionShape(shape);
        o.setWorldTransform(pose);
        o.setCollisionFlags(flags);
        // The shape and pose must be set before this call, since Bullet works out the object's
        // broadphase box from them on adding.
        world.addCollisionObject(&o);
        return o;
    }
};

// Angles are in radians: yaw turns about y and pitch about x.
btTransform Pose(float x, float y, float z, float yaw = 0, float pitch = 0) {
    btQuaternion q;
    q.setEulerZYX(0, yaw, pitch);
    return btTransform(q, btVector3(x, y, z));
}

// The fraction and normal mean something only when hit is not null, so the tests check hit before
// using them.
struct Answer {
    const void* hit = nullptr;
    btScalar fraction = 0;
    btVector3 normal{0, 0, 0};
};

Answer Ours(World& w, const btVector3& a, const btVector3& b) {
    Kit::WheelRays rays(w.world, w.car);
    btVehicleRaycaster::btVehicleRaycasterResult r;
    Answer x;
    x.hit = rays.castRay(a, b, r);
    x.fraction = r.m_distFraction;
    x.normal = r.m_hitNormalInWorld;
    return x;
}

Answer Bullets(World& w, const btVector3& a, const btVector3& b) {
    btVehicleRaycaster::btVehicleRaycasterResult r;
    Answer x;
    x.hit = Kit::WheelRays::CastByBullet(w.world, w.car, a, b, r);
    x.fraction = r.m_distFraction;
    x.normal = r.m_hitNormalInWorld;
    return x;
}

TEST(WheelRays, FindWhatTheConvexCastFindsAwayFromEdges) {
    World w;
    // The fixed seed repeats the same world on each run of one build, but the standard leaves the
    // distribution's arithmetic and the order of calls within an argument list open. Another
    // compiler may lay out other rays, which is why the totals at the end are lower bounds.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    // Its top is at y = 0 and it reaches 40 each way, so rays that start within 35 stay over it.
    w.Add(new btBoxShape(btVector3(40, 0.5f, 40)), Pose(0, -0.5f, 0));  // the ground
    for (int i = 0; i < 40; ++i) {
        const float x = u(rng) * 60 - 30, z = u(rng) * 60 - 30, yaw = u(rng) * 6, pitch = u(rng) * 0.4f - 0.2f;
        const btTransform pose = Pose(x, u(rng) * 0.6f, z, yaw, pitch);
        switch (i % 4) {
            case 0: w.Add(new btBoxShape(btVector3(1 + u(rng) * 2, 0.1f + u(rng) * 0.4f, 1 + u(rng) * 2)), pose); break;
            case 1: w.Add(new btSphereShape(0.3f + u(rng)), pose); break;
            case 2: {
                auto* compound = new btCompoundShape();
                compound->addChildShape(Pose(0.8f, 0.2f, 0, 0.3f), new btBoxShape(btVector3(0.6f, 0.3f, 0.4f)));
                compound->addChildShape(Pose(-0.7f, 0.4f, 0.2f), new btSphereShape(0.5f));
                // A compound does not own its children, so each child is handed to shapes to be
                // freed.
                for (int c = 0; c < compound->getNumChildShapes(); ++c) w.shapes.emplace_back(compound->getChildShape(c));
                w.Add(compound, pose);
                break;
            }
            case 3: w.Add(new btBoxShape(btVector3(1, 1, 1)), pose, btCollisionObject::CF_NO_CONTACT_RESPONSE); break;
        }
    }
    // This car is never added to the world, so here no object is left out as the car's own.
    w.car.setCollisionShape(w.shapes.front().get());
    w.world.updateAabbs();

    int compared = 0, hits = 0;
    for (int i = 0; i < 4000; ++i) {
        const btVector3 a(u(rng) * 70 - 35, 0.4f + u(rng) * 1.5f, u(rng) * 70 - 35);
        // Rays start at 0.4 to 1.9 and drop 1.5 to 2.5, so some end above the ground and meet
        // nothing; those misses are compared too.
        const btVector3 b = a + btVector3(u(rng) * 0.4f - 0.2f, -1.5f - u(rng), u(rng) * 0.4f - 0.2f);
        const Answer bullet = Bullets(w, a, b);
        // Near an edge the convex cast rounds the corner by its margin: leave out the rays whose
        // neighbours meet another shape or face.
        bool nearEdge = false;
        for (const btVector3 d : {btVector3(0.05f, 0, 0), btVector3(-0.05f, 0, 0), btVector3(0, 0, 0.05f), btVector3(0, 0, -0.05f)})
{
            const Answer beside = Bullets(w, a + d, b + d);
            // A dot of 0.999 is about 2.6 degrees. A sphere's normal turns that far within 0.05
            // unless its radius is about 1.1 or more, so hits on smaller spheres are left out as
            // well.
            if (beside.hit != bullet.hit || (bullet.hit && beside.normal.dot(bullet.normal) < 0.999f)) nearEdge = true;
        }
        if (nearEdge) continue;
        const Answer ours = Ours(w, a, b);
        // A ray that starts inside a shape is the table's below.
        if ((ours.hit && ours.fraction == 0) || (bullet.hit && bullet.fraction == 0)) continue;
        ++compared;
        ASSERT_EQ(ours.hit, bullet.hit) << "ray " << i;
        if (!bullet.hit) continue;
        ++hits;
        // Multiplying by the ray's length turns fractions into distances, so the tolerance is the
        // same for short and long rays.
        EXPECT_NEAR(ours.fraction * (b - a).length(), bullet.fraction * (b - a).length(), 0.005f) << "ray " << i;
        // The convex cast's normal on a sphere is an estimate; on a box's face it is exact.
        if (static_cast<const btCollisionObject*>(bullet.hit)->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // The type is that of the whole object, so normals on a compound's boxes are not
            // compared.
            EXPECT_GT(ours.normal.dot(bullet.normal), 0.999f) << "ray " << i;
        }
    }
    // Without these bounds the test would pass even if the filters above dropped nearly every ray.
    EXPECT_GT(compared, 3000);
    EXPECT_GT(hits, 2000);
}

// The car itself and volumes that only report are passed through; a ray that starts in a box's
// margin or in a sphere meets it at once, one deeper in a box passes through it.
TEST(WheelRays, PassThroughTheCarAndTriggersAndAnswerAsBulletFromInside) {
    World w;
    auto& ground = w.Add(new btBoxShape(btVector3(10, 0.5f, 10)), Pose(0, -0.5f, 0));
    auto& car = w.Add(new btBoxShape(btVector3(1, 0.5f, 2)), Pose(0, 1, 0));
    w.car.setCollisionShape(car.getCollisionShape());
    w.Add(new btBoxShape(btVector3(1, 0.2f, 1)), Pose(0, 0.4f, 0), btCollisionObject::CF_NO_CONTACT_RESPONSE);
    auto& box = w.Add(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), Pose(3, 0.8f, 0));  // top at 1.3
    auto& sphere = w.Add(new btSphereShape(0.5f), Pose(6, 0.8f, 0));
    w.world.updateAabbs();
    struct Case {
        float x, y;
        const btCollisionObject* hit;
        float fraction;
    };
    // The rays end at y = -1 and the ground's top is 0: from 1 the fraction is 1 / 2 = 0.5, from
    // 1.25 it is 1.25 / 2.25 = 0.5556. Bullet's default box margin is 0.04, so 1.25 lies deeper
    // than it below the top at 1.3, and 1.29 lies within it.
    for (const Case c : {Case{0, 1, &ground, 0.5f}, Case{3, 1.25f, &ground, 0.5556f}, Case{3, 1.29f, &box, 0},
                         Case{6, 1.f, &sphere, 0}, Case{0, 1, nullptr, 0}}) {
        Kit::WheelRays rays(w.world, c.hit ? car : w.car);
        btVehicleRaycaster::btVehicleRaycasterResult ours, bullet;
        // The row without a hit moves to z = 20, past the ground's edge at 10, where there is
        // nothing to meet.
        const btVector3 a(c.x, c.y, c.hit ? 0 : 20), b(c.x, -1, c.hit ? 0 : 20);
        EXPECT_EQ(rays.castRay(a, b, ours), c.hit) << c.x << " " << c.y;
        EXPECT_EQ(Kit::WheelRays::CastByBullet(w.world, car, a, b, bullet), c.hit) << c.x << " " << c.y;
        if (!c.hit) continue;
        EXPECT_NEAR(ours.m_distFraction, c.fraction, 1e-3f) << c.x << " " << c.y;
        EXPECT_NEAR(bullet.m_distFraction, c.fraction, 1e-3f) << c.x << " " << c.y;
    }
}

}  // namespace
