/*
 * Works out world poses from local ones and turns world-space changes back into local ones. A
 * setter stores the local value and calls Changed; nothing is pushed to the children, whose next
 * read through World sees a larger ChainVersion and works the pose out again. Changed also queues
 * transforms with static colliders for TakeStaticMoves, and the destructor takes a dying one out
 * of that queue.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/engine/SceneObject.h"

namespace Engine {

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.f;
}

Transform::~Transform() {
    if (_staticMoved) std::erase(_staticMoves, this);
}

void Transform::TakeStaticMoves(std::vector<Transform*>& into) {
    into.clear();
    into.swap(_staticMoves);
    for (Transform* t : into) t->_staticMoved = false;
}

const Transform::WorldPose& Transform::World() const {
    const std::uint64_t version = ChainVersion();
    // A fresh pose carries the largest possible version, so the first read does not match and
    // fills it.
    if (_world.version == version) return _world;
    if (_parent) {
        const WorldPose& p = _parent->World();
        // Scale, then turn, then shift: under an unturned parent at x = 10 with scale 2, a local x
        // of 1 lands at 12.
        _world.position = p.position + p.rotation * (p.scale * _localPosition);
        _world.rotation = glm::normalize(p.rotation * _localRotation);
        _world.scale = p.scale * _localScale;
    } else {
        _world.position = _localPosition;
        _world.rotation = _localRotation;
        _world.scale = _localScale;
    }
    _world.version = version;
    return _world;
}

Vec3 Transform::Position() const { return World().position; }

void Transform::SetPosition(Vec3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Changed();
}

Quat Transform::Rotation() const { return World().rotation; }

void Transform::SetRotation(Quat world) {
    world = glm::normalize(world);
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * world) : world;
    Changed();
}

Vec3 Transform::LossyScale() const { return World().scale; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    const WorldPose& w = World();
    return w.position + w.rotation * (w.scale * local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 d = glm::inverse(Rotation()) * (world - Position());
    Vec3 s = LossyScale();
    // An axis scaled to zero has no inverse; it gives 0 instead of infinity or NaN.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, up));
}

void Transform::Rotate(Vec3 eulerDegrees, bool selfSpace) {
    // Many objects turn by the same angles every frame (the coins): the last turn is kept, for
    // exactly the same angles (bit for bit).
    thread_local Vec3 lastDegrees{0};
    thread_local Quat last{1, 0, 0, 0};
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    if (bits(lastDegrees.x) != bits(eulerDegrees.x) || bits(lastDegrees.y) != bits(eulerDegrees.y) ||
        bits(lastDegrees.z) != bits(eulerDegrees.z)) {
        lastDegrees = eulerDegrees;
        last = FromEuler(eulerDegrees);
    }
    const Quat q = last;
    // A turn multiplied on the right is about the object's own axes, on the left about the
    // world's.
    if (selfSpace) SetLocalRotation(_localRotation * q);
    else SetRotation(q * Rotation());
}

void Transform::RotateAxis(Vec3 axis, float degrees, bool selfSpace) {
    if (glm::length(axis) < 1e-6f) return;
    Quat q = glm::angleAxis(degrees * DegToRad, glm::normalize(axis));
    if (selfSpace) SetLocalRotation(_localRotation * q);
    else SetRotation(q * Rotation());
}

void Transform::Translate(Vec3 by, bool selfSpace) {
    SetPosition(Position() + (selfSpace ? Rotation() * by : by));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent || parent == this) return;
    Vec3 pos = Position();
    Quat rot = Rotation();
    if (_parent) std::erase(_parent->_children, this);
    // A subtree with 3 static colliders takes 3 off every old ancestor here and adds 3 to every
    // new one below, so the walk must run before _parent moves.
    if (_parent && _staticBelow) _parent->WatchStatic(-_staticBelow);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (_parent && _staticBelow) _parent->WatchStatic(_staticBelow);
    // Needed even if the local pose stays: with a pose cached at version 9 and a new parent at
    // version 5, the chain's maximum would still be 9 and the old pose would pass as current.
    Changed();
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
    }
    // Comes last, so hooks run by the refresh read the final pose.
    _owner.HierarchyChanged();
}

}  // namespace Engine
