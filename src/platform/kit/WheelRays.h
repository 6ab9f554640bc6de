#pragma once
// The ray caster of the car's wheels: each wheel asks for the closest thing under it.
#include <btBulletDynamicsCommon.h>

namespace Kit {

// The wheel rays ignore the car itself and volumes that collide with nothing.
class WheelRays final : public btVehicleRaycaster {
public:
    WheelRays(btCollisionWorld& world, const btCollisionObject& chassis) : _world(world), _chassis(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& _world;
    const btCollisionObject& _chassis;
};

}  // namespace Kit
