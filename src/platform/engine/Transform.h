#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the hierarchy.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Engine {

class SceneObject;

class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    ~Transform() override;

    SceneObject& Owner() const { return _owner; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Changed();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) {
        _localRotation = glm::normalize(q);
        Changed();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Changed();
    }
    Vec3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(Vec3 deg) {
        _localRotation = FromEuler(deg);
        Changed();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    // World Euler angles in degrees, each in [0, 360); y is the heading about the up axis.
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vec3 deg) { SetRotation(FromEuler(deg)); }
    // Product of the local scales up the hierarchy (no shear).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Engine::Forward; }
    Vec3 UpAxis() const { return Rotation() * Engine::Up; }
    Vec3 RightAxis() const { return Rotation() * Engine::Right; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Turns the forward axis to the target point, keeping the world up axis up.
    void LookAt(Vec3 target, Vec3 up = Engine::Up);
    // Rotates by Euler degrees about the object's own axes (self) or the world axes.
    void Rotate(Vec3 eulerDegrees, bool selfSpace = true);
    // Rotates about an axis by degrees; the axis is in the object's own space or in world space.
    void RotateAxis(Vec3 axis, float degrees, bool selfSpace = true);
    // Moves by a vector given in the object's own axes (self) or in world axes.
    void Translate(Vec3 by, bool selfSpace = true);

    Transform* Parent() const { return _parent; }
    // Re-parents; keepWorld keeps the world position and rotation.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& Child(std::size_t i) const { return *_children.at(i); }
    const std::vector<Transform*>& Children() const { return _children; }

    // The physics: a static collider joins or leaves this transform.
    void WatchStatic(int by) {
        for (Transform* t = this; t; t = t->_parent) t->_staticBelow += by;
    }
    // Static colliders on this transform and below it.
    int StaticBelow() const { return _staticBelow; }
    // The transforms carrying, or having below them, a static collider that changed (pose, scale
    // or parent) since the last take, each once, swapped into `into`: what the physics looks at
    // before a step instead of every static collider of a city.
    static void TakeStaticMoves(std::vector<Transform*>& into);

    // Grows whenever this transform or one above it changes (pose, scale or parent): what reads
    // a world pose can keep it until this moves on.
    std::uint64_t ChainVersion() const {
        std::uint64_t v = _version;
        for (const Transform* p = _parent; p; p = p->_parent) v = std::max(v, p->_version);
        return v;
    }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    std::uint64_t _version = 0;
    // The world pose as last worked out, and the chain version it was worked out at: a city's
    // objects sit a few levels deep, and a pose read from the root each time costs the square
    // of the depth.
    struct WorldPose {
        std::uint64_t version = ~std::uint64_t{0};
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };
    mutable WorldPose _world;
    const WorldPose& World() const;
    int _staticBelow = 0;  // static colliders on this transform and below it
    bool _staticMoved = false;  // in _staticMoves
    // One count of changes for every transform: a version taken later is always larger.
    inline static std::atomic<std::uint64_t> _changes{0};
    inline static std::vector<Transform*> _staticMoves;
    void Changed() {
        // On the game's thread: a load and a store, not a locked add.
        _version = _changes.load(std::memory_order_relaxed) + 1;
        _changes.store(_version, std::memory_order_relaxed);
        if (_staticBelow && !_staticMoved) {
            _staticMoved = true;
            _staticMoves.push_back(this);
        }
    }
};

}  // namespace Engine
