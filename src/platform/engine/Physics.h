#pragma once
// Physics on Bullet: rigid bodies, box and sphere colliders, trigger volumes, and the callbacks
// delivered to the components of the objects involved after each fixed 60 Hz step.
// Units: metres, kilograms, seconds.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;

namespace Engine {

class Scene;
class Body;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0};  // in the object's own space

    // The body on this object or the nearest parent, or null for a static collider.
    Body* AttachedBody() const;
};

// A box of size metres (before the object's scale).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 s, bool trigger = false) : size(s) { isTrigger = trigger; }
    Vec3 size{1};

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

// A sphere whose radius scales with its object (by the largest axis of its scale).
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float r, bool trigger = false) : radius(r) { isTrigger = trigger; }
    float radius = 0.5f;
    float WorldRadius() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

class Body final : public Component {
public:
    float mass = 1;  // kilograms
    bool kinematic = false;
    Vec3 centerOfMass{0};

    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 v);
    // At rest: the physics has put the body to sleep (or it never moved).
    bool IsAsleep() const;
    void AddForce(Vec3 force);
    // Moves the body and its object at once (teleport).
    void MoveTo(Vec3 position, Quat rotation);
    btRigidBody* Native() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

struct Hit {
    Collider* collider = nullptr;  // of the object receiving the callback
    Collider* other = nullptr;
    SceneObject* otherObject = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 relativeVelocity{0};
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    Vec3 gravity{0, -9.81f, 0};

    // One fixed step; trigger entered/left and hit callbacks follow it.
    void Step(double seconds);
    btDiscreteDynamicsWorld& Native();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
