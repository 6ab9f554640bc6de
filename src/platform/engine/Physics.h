#pragma once
// Physics on Bullet: rigid bodies, box and sphere colliders, trigger volumes, and the callbacks
// delivered to the components of the objects involved after each fixed 60 Hz step.
// Units: metres, kilograms, seconds.
#include <atomic>
#include <cstdint>
#include <functional>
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
struct ColliderState;
struct BodyState;

// Every assignment to a collider's setting counts here: while the count stands, the physics
// need not look at the settings of a thousand static colliders before each step.
class ColliderSettings {
public:
    static std::uint64_t Changes() { return _changes.load(std::memory_order_relaxed); }

protected:
    // Bumped on the game's thread: a load and a store, not a locked add (assignments are many).
    static void Changed() { _changes.store(_changes.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }

private:
    inline static std::atomic<std::uint64_t> _changes{0};
};

// A flag or a number that reads as its value; assigning it is counted.
template <class T>
class ColliderSetting : ColliderSettings {
public:
    ColliderSetting(T v = T{}) : _value(v) {}  // NOLINT: reads and writes as a plain T
    ColliderSetting(const ColliderSetting&) = default;
    ColliderSetting& operator=(const ColliderSetting& o) { return *this = o._value; }
    ColliderSetting& operator=(T v) {
        _value = v;
        Changed();
        return *this;
    }
    operator T() const { return _value; }  // NOLINT
    T Get() const { return _value; }

private:
    T _value;
};

// A vector that reads as a Vec3; assigning it whole or with +=, -=, *= is counted (assigning
// one of its components, .x = ..., is not: assign the whole vector).
class ColliderVector : public Vec3, ColliderSettings {
public:
    ColliderVector(Vec3 v = Vec3(0)) : Vec3(v) {}  // NOLINT: reads and writes as a Vec3
    ColliderVector(const ColliderVector&) = default;
    ColliderVector& operator=(const ColliderVector& o) { return *this = static_cast<const Vec3&>(o); }
    ColliderVector& operator=(Vec3 v) {
        static_cast<Vec3&>(*this) = v;
        Changed();
        return *this;
    }
    ColliderVector& operator+=(Vec3 v) { return *this = Get() + v; }
    ColliderVector& operator-=(Vec3 v) { return *this = Get() - v; }
    ColliderVector& operator*=(Vec3 v) { return *this = Get() * v; }
    ColliderVector& operator*=(float f) { return *this = Get() * f; }
    Vec3 Get() const { return *this; }
};

// A collider joins the body on its object or the nearest parent, or stands alone as static.
// A trigger collides with nothing and reports overlaps with colliders that belong to a body.
// Changes to isTrigger, center, size or radius take effect before the next step.
class Collider : public Component {
public:
    ~Collider() override;
    ColliderSetting<bool> isTrigger = false;
    ColliderVector center{Vec3(0)};  // in the object's own space

    // The body on this object or the nearest parent, or null for a static collider.
    Body* AttachedBody() const;

protected:
    // Only a box or a sphere is made: the world builds its shape from one of the two.
    Collider();
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<ColliderState> _state;  // while it takes part in the world
};

// A box of size metres (before the object's scale).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 s, bool trigger = false) : size(s) { isTrigger = trigger; }
    ColliderVector size{Vec3(1)};
};

// A sphere whose radius scales with its object (by the largest axis of its scale).
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float r, bool trigger = false) : radius(r) { isTrigger = trigger; }
    ColliderSetting<float> radius = 0.5f;
    float WorldRadius() const;
};

// A rigid body; its shape is made of the solid colliders of its object and of its children (down
// to children with a body of their own). Dynamic bodies write their pose back after each step;
// kinematic ones follow their object. Changes to mass, kinematic or centerOfMass take effect
// before the next step.
class Body final : public Component {
public:
    Body();
    ~Body() override;
    float mass = 1;  // kilograms
    bool kinematic = false;
    Vec3 centerOfMass{0};
    // Set down at rest (a prop on the ground): asleep from the start, until something touches it
    // or the game moves it, instead of settling awake for its first seconds. Read until the
    // body's first step.
    bool startAsleep = false;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 v);
    // At rest: the physics has put the body to sleep (or it never moved).
    bool IsAsleep() const;
    void AddForce(Vec3 force);
    // Moves the body and its object at once (teleport).
    void MoveTo(Vec3 position, Quat rotation);
    // The Bullet body, made when the body is first enabled and kept for the component's life
    // (out of the world while disabled); null before that.
    btRigidBody* Native() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<BodyState> _state;
};

// A new contact between two solid colliders, as seen by one of the two sides.
struct Hit {
    Collider* collider = nullptr;  // of the object receiving the callback
    Collider* other = nullptr;
    SceneObject* otherObject = nullptr;  // the object of the other's body, else of the other collider
    Vec3 point{0};             // world space, on the other collider's surface
    Vec3 normal{0};            // unit, from the other collider towards this one
    Vec3 relativeVelocity{0};  // this side's velocity minus the other's, just before the step
};

struct PreStepHooks;

// A pre-step hook's hold: the hook runs while this lives (and its world does).
class PreStepHook {
public:
    PreStepHook() = default;
    PreStepHook(PreStepHook&& o) noexcept : _hooks(std::move(o._hooks)), _id(o._id) { o._id = 0; }
    PreStepHook& operator=(PreStepHook&& o) noexcept;
    ~PreStepHook() { Remove(); }
    void Remove();

private:
    friend class PhysicsWorld;
    std::weak_ptr<PreStepHooks> _hooks;
    std::uint64_t _id = 0;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    Vec3 gravity{0, -9.81f, 0};

    // Runs hook before every internal step with the step's seconds, after the bodies took the
    // game's changes. Hooks are shared: each runs in the order it was added, until its hold goes.
    // A hook neither adds nor removes hooks.
    [[nodiscard]] PreStepHook AddPreStep(std::function<void(double seconds)> hook);

    // One fixed step; trigger entered/left and hit callbacks follow it.
    void Step(double seconds);
    // The world goes with its scene and steps no more: a static collider leaving it from now on
    // is let go whole instead of taken out of Bullet's world one at a time (a city holds a
    // thousand), and its world's lists are dropped with the world.
    void Close();
    btDiscreteDynamicsWorld& Native();

    struct Impl;  // the Bullet side, defined in Physics.cpp

private:
    friend class Collider;
    friend class Body;
    static PhysicsWorld::Impl& Of(const Component& c);
    // Enabled and its object shown: OnEnabled ran and OnDisabled has not balanced it.
    static bool Live(const Component& c) { return c._enabledCalled; }
    static void SendEntered(Component& c, Collider& other) { c.OnTriggerEntered(other); }
    static void SendLeft(Component& c, Collider& other) { c.OnTriggerLeft(other); }
    static void SendHit(Component& c, const Hit& hit) { c.OnHit(hit); }
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
