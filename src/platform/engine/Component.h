#pragma once
// A component: behaviour attached to one scene object. The engine calls its hooks in this
// contract (see docs/engine.md):
//   OnCreated    once, the first time its object is active in a live scene
//   OnEnabled    each time it becomes active and enabled
//   OnStarted    once, before its first OnFrame
//   OnFrame      every frame while active and enabled
//   OnTriggerEntered / OnTriggerLeft / OnHit   physics callbacks after each physics step
//   OnDisabled   each time it stops being active and enabled
//   OnDestroyed  once, when its object is removed (only if OnCreated ran)
// Constructors must have no side effects: templates build components they never run.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Hit;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // From the engine's blocks (Blocks.h): made and freed on the game's thread. A type aligned
    // to more than the blocks' 16 bytes has an allocation of its own.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool on);
    // Enabled, its object active in the hierarchy, and its scene live.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    // Runs the routine at once up to its first wait; it then belongs to this component's object.
    void StartRoutine(Routine routine);
    // Ends every routine started on this component.
    void StopRoutines();

protected:
    // Pure data (meshes, colliders) has nothing to do each frame: such a component clears this in
    // its constructor, and the frame pass never visits it.
    bool _callsFrame = true;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    // A component that does not override this has nothing to do each frame: its first call takes
    // it out of the frame pass.
    virtual void OnFrame() { _callsFrame = false; }
    virtual void OnTriggerEntered(Collider&) {}
    virtual void OnTriggerLeft(Collider&) {}
    virtual void OnHit(const Hit&) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;
    friend class Lifecycle;
    friend class PhysicsWorld;
    friend class TypeIndex;
    // The flags share a byte, so that a component takes 48 bytes and the frame pass walks less
    // memory; they are read and written on the game's thread.
    bool _enabled : 1 = true;
    bool _created : 1 = false;
    bool _enabledCalled : 1 = false;  // OnEnabled ran and OnDisabled has not balanced it
    bool _started : 1 = false;
    bool _queuedForStart : 1 = false;
    bool _inLiveList : 1 = false;  // in its scene's list of the frame pass
    // Its object's IsShown(), kept here so that the frame pass reads nothing of the object.
    bool _ownerShown : 1 = true;
    // Its place in the scene's type index, and when it was attached there (the order of an
    // object's components, which look-ups keep).
    std::uint32_t _indexBucket = UINT32_MAX;
    std::uint32_t _indexSlot = 0;
    SceneObject* _owner = nullptr;
    std::uint64_t _attachOrder = 0;
};

}  // namespace Engine
