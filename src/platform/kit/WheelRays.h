#pragma once
// The ray caster of the car's wheels: each wheel asks for the closest thing under it.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace Kit {

// The wheel rays ignore the car itself and volumes that collide with nothing. Boxes and spheres,
// alone or as the parts of a compound, are met exactly in their own frame: Bullet's own ray test
// against a box scatters its hits by centimetres on a wide floor (which shakes the suspension
// and keeps the car from resting), and its exact alternative, a convex cast, costs ten times as
// much. Any other shape goes to that convex cast.
//
// The four rays of a step look among the same few objects: the broad phase is asked once a step
// for what lies around the car (its tree's count of passes marks the step), not once a ray.
class WheelRays final : public btVehicleRaycaster {
public:
    WheelRays(btCollisionWorld& world, const btCollisionObject& chassis)
        : _world(world), _chassis(chassis), _tree(dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    // The same answer from Bullet's convex cast against every shape, for comparison.
    static void* CastByBullet(btCollisionWorld& world, const btCollisionObject& chassis, const btVector3& from,
                              const btVector3& to, btVehicleRaycasterResult& result);

private:
    // The objects whose bounds meet a box round the car and the ray, for this step.
    void Gather(const btVector3& lo, const btVector3& hi);

    btCollisionWorld& _world;
    const btCollisionObject& _chassis;
    btDbvtBroadphase* _tree;  // null: every ray asks the broad phase itself
    int _pass = -1;           // the tree's pass the objects were gathered at
    btVector3 _lo{0, 0, 0}, _hi{0, 0, 0};
    std::vector<const btBroadphaseProxy*> _near;
    btAlignedObjectArray<const btDbvtNode*> _stack;
};

}  // namespace Kit
