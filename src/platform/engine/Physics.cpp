#include "platform/engine/Physics.h"
#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

// Placeholder: the Bullet world is being written; until then nothing moves and no callback fires.
namespace Engine {

struct PhysicsWorld::Impl {};

Body* Collider::AttachedBody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* b = t->Owner().Get<Body>()) return b;
    return nullptr;
}

void BoxCollider::OnEnabled() {}
void BoxCollider::OnDisabled() {}
float SphereCollider::WorldRadius() const {
    Vec3 s = GetTransform().LossyScale();
    return radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
void SphereCollider::OnEnabled() {}
void SphereCollider::OnDisabled() {}

Vec3 Body::Velocity() const { return Vec3(0); }
void Body::SetVelocity(Vec3) {}
Vec3 Body::AngularVelocity() const { return Vec3(0); }
void Body::SetAngularVelocity(Vec3) {}
bool Body::IsAsleep() const { return true; }
void Body::AddForce(Vec3) {}
void Body::MoveTo(Vec3 p, Quat r) {
    GetTransform().SetPosition(p);
    GetTransform().SetRotation(r);
}
btRigidBody* Body::Native() const { return nullptr; }
void Body::OnEnabled() {}
void Body::OnDisabled() {}

PhysicsWorld::PhysicsWorld(Scene&) : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(double) {}
btDiscreteDynamicsWorld& PhysicsWorld::Native() { return *static_cast<btDiscreteDynamicsWorld*>(nullptr); }

}  // namespace Engine
