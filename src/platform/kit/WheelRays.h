#pragma once
// The ray caster of the car's wheels: each wheel asks for the closest thing under it.
#include <btBulletDynamicsCommon.h>

namespace Kit {

// The wheel rays ignore the car itself and volumes that collide with nothing. Boxes and spheres,
// alone or as the parts of a compound, are met exactly in their own frame: Bullet's own ray test
// against a box scatters its hits by centimetres on a wide floor (which shakes the suspension
// and keeps the car from resting), and its exact alternative, a convex cast, costs ten times as
// much. Any other shape goes to that convex cast.
class WheelRays final : public btVehicleRaycaster {
public:
    WheelRays(btCollisionWorld& world, const btCollisionObject& chassis) : _world(world), _chassis(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    // The same answer from Bullet's convex cast against every shape, for comparison.
    static void* CastByBullet(btCollisionWorld& world, const btCollisionObject& chassis, const btVector3& from,
                              const btVector3& to, btVehicleRaycasterResult& result);

private:
    btCollisionWorld& _world;
    const btCollisionObject& _chassis;
};

}  // namespace Kit
