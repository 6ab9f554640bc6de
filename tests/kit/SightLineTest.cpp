// The sensors' sweeps in groups (one broad phase query for several sweeps) and the camera's line
// of sight against Bullet's own convex sweep one by one: the same answers to the last bit, on a
// world of turned boxes, spheres, compounds, volumes that only report and bodies that move.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "platform/kit/SightLine.h"

namespace {

struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    ~World() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    btCollisionObject& Add(btCollisionShape* shape, const btTransform& pose, float mass = 0, int flags = 0) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
        body->setWorldTransform(pose);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        world.addRigidBody(body.get());
        return *objects.emplace_back(std::move(body));
    }
};

btTransform Pose(float x, float y, float z, float yaw = 0, float pitch = 0) {
    btQuaternion q;
    q.setEulerZYX(0, yaw, pitch);
    return btTransform(q, btVector3(x, y, z));
}

TEST(SightLine, SweepsInAGroupGiveWhatEachSweepAloneGives) {
    World w;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 1);
    w.Add(new btBoxShape(btVector3(40, 0.5f, 40)), Pose(0, -0.5f, 0));  // the ground
    btCollisionObject* car = nullptr;
    for (int i = 0; i < 120; ++i) {
        const btTransform pose =
            Pose(u(rng) * 40 - 20, u(rng) * 1.2f, u(rng) * 40 - 20, u(rng) * 6, u(rng) * 0.4f - 0.2f);
        switch (i % 5) {
            case 0: w.Add(new btBoxShape(btVector3(0.3f + u(rng) * 2, 0.1f + u(rng), 0.3f + u(rng) * 2)), pose); break;
            case 1: w.Add(new btSphereShape(0.2f + u(rng)), pose, u(rng) < 0.5f ? 5.f : 0.f); break;
            case 2: {
                auto* compound = new btCompoundShape();
                auto* part = new btBoxShape(btVector3(0.6f, 0.3f, 0.4f));
                auto* ball = new btSphereShape(0.5f);
                compound->addChildShape(Pose(0.8f, 0.2f, 0, 0.3f), part);
                compound->addChildShape(Pose(-0.7f, 0.4f, 0.2f), ball);
                w.shapes.emplace_back(part);
                w.shapes.emplace_back(ball);
                auto& o = w.Add(compound, pose, 20);
                if (!car) car = &o;
                break;
            }
            case 3:
                w.Add(new btBoxShape(btVector3(1, 1, 1)), pose, 0, btCollisionObject::CF_NO_CONTACT_RESPONSE);
                break;
            case 4: w.Add(new btBoxShape(btVector3(0.4f, 0.4f, 0.4f)), pose, 2); break;
        }
    }
    // Some steps: the bodies fall and settle, and the broad phase moves the still ones to its
    // second tree.
    int compared = 0, hits = 0;
    for (int step = 0; step < 40; ++step) {
        w.world.stepSimulation(1.f / 60, 0);
        if (step % 4 != 3) continue;
        for (int group = 0; group < 60; ++group) {
            // Six sensors of a car: three across each end, looking ahead and behind, or any way.
            const btVector3 centre(u(rng) * 40 - 20, 0.1f + u(rng) * 1.5f, u(rng) * 40 - 20);
            const float heading = u(rng) * 6.3f;
            Engine::Vec3 forward(std::sin(heading), u(rng) < 0.2f ? u(rng) - 0.5f : 0.f, std::cos(heading));
            const Engine::Vec3 side(forward.z, 0, -forward.x);
            std::array<Engine::Vec3, 6> froms, alongs;
            for (int i = 0; i < 6; ++i) {
                const float end = i < 3 ? 1.f : -1.f;
                froms[i] = Engine::Vec3(centre.x(), centre.y(), centre.z()) + side * (0.8f * float(i % 3 - 1)) +
                           forward * (2.f * end);
                alongs[i] = forward * end;
            }
            const float reach = 0.5f + u(rng) * 3, radius = 0.05f + u(rng) * 0.3f;
            const btCollisionObject* ignore = group % 2 ? car : nullptr;
            // A camera's line from the car to a place behind and above it, against the fixed
            // colliders alone: Bullet's own sweep with that filter is the reference.
            const Engine::Vec3 pivot = froms[1];
            const Engine::Vec3 camera = pivot - forward * (2 + 6 * u(rng)) + Engine::Vec3(0, 3 * u(rng), 0);
            struct Fixed final : btCollisionWorld::ClosestConvexResultCallback {
                using ClosestConvexResultCallback::ClosestConvexResultCallback;
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                    return o->hasContactResponse() && o->isStaticOrKinematicObject() &&
                           ClosestConvexResultCallback::needsCollision(proxy);
                }
            } line(btVector3(pivot.x, pivot.y, pivot.z), btVector3(camera.x, camera.y, camera.z));
            btSphereShape ball(radius);
            w.world.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), line.m_convexFromWorld),
                                    btTransform(btQuaternion::getIdentity(), line.m_convexToWorld), line);
            ASSERT_EQ(Kit::ClearShare(w.world, pivot, camera, radius), line.hasHit() ? line.m_closestHitFraction : 1.f)
                << "step " << step << " group " << group;
            std::array<float, 6> grouped{};
            Kit::SweepDistances(w.world, froms, alongs, reach, radius, ignore, grouped);
            for (int i = 0; i < 6; ++i) {
                const float alone = Kit::SweepDistance(w.world, froms[i], alongs[i], reach, radius, ignore);
                ASSERT_EQ(grouped[i], alone) << "step " << step << " group " << group << " sweep " << i;
                ++compared;
                if (alone < reach) ++hits;
            }
        }
    }
    EXPECT_GT(hits, compared / 10);
    EXPECT_LT(hits, compared);
}

// A sweep with no way to go answers its length; more sweeps than a group holds are swept one by
// one, with the same answers.
TEST(SightLine, SweepsWithNoWayAndLargeGroups) {
    World w;
    w.Add(new btBoxShape(btVector3(1, 1, 1)), Pose(0, 1, 3));
    std::vector<Engine::Vec3> froms(12, Engine::Vec3(0, 1, 0)), alongs(12, Engine::Vec3(0, 0, 1));
    alongs[1] = Engine::Vec3(0);
    std::vector<float> far(12), near(2);
    w.world.updateAabbs();
    Kit::SweepDistances(w.world, froms, alongs, 5, 0.1f, nullptr, far);
    Kit::SweepDistances(w.world, std::span(froms).first(2), std::span(alongs).first(2), 5, 0.1f, nullptr, near);
    EXPECT_NEAR(far[0], 1.9f, 1e-3f);
    EXPECT_EQ(far[1], 5);
    EXPECT_EQ(near[0], far[0]);
    EXPECT_EQ(near[1], 5);
    EXPECT_EQ(far[11], far[0]);
}

}  // namespace
