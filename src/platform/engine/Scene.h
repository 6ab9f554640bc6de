#pragma once
// A scene: the objects of one level of content, their life cycle, their routines and their
// physics world. Built by a registered builder; live once it has been activated.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeIndex.h"

namespace Engine {

class Template;
class PhysicsWorld;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLive() const { return _live; }

    // A new object, shown, under parent (or at the root).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A copy of a template; in a live scene it is created and enabled at once.
    SceneObject& Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& t, Transform* parent = nullptr);
    // Removes the object and its children at the end of the frame.
    void Destroy(SceneObject& obj);

    // Lookups over shown objects, in scene order.
    SceneObject* FindByName(const std::string& name) const;
    SceneObject* FindByTag(const std::string& tag) const;
    // Lookup over every object, shown or hidden.
    SceneObject* FindAnyByName(const std::string& name) const;
    // The first component of type T of the first shown object that has one, in scene order.
    // Looks only at the components of type T (the type index), not at every object.
    template <class T> T* FindFirst() const {
        EnsureOrder();
        T* found = nullptr;
        _types.ForEach<T>([&](T* t) {
            const Component& c = AsComponent(t);
            if (c._owner->IsShown() && (!found || Before(c, AsComponent(found)))) found = t;
        });
        return found;
    }
    // Every component of type T of the shown objects (or of all, with includeHidden), in scene
    // order and, within an object, in the order they were added. Costs the number of T.
    template <class T> std::vector<T*> FindAll(bool includeHidden = false) const {
        EnsureOrder();
        std::vector<T*> out;
        _types.ForEach<T>([&](T* t) {
            if (includeHidden || AsComponent(t)._owner->IsShown()) out.push_back(t);
        });
        std::sort(out.begin(), out.end(), [&](T* a, T* b) { return Before(AsComponent(a), AsComponent(b)); });
        return out;
    }

    std::vector<SceneObject*> Roots() const;
    // Depth first over the roots in order: the scene order.
    void ForEachInOrder(const std::function<void(SceneObject&)>& fn) const;
    // The same order, stopping at the first object for which `fn` is true (returned, or null).
    SceneObject* FirstInOrder(const std::function<bool(SceneObject&)>& fn) const;
    std::size_t ObjectCount() const { return _objects.size(); }
    // Grows whenever any scene's make-up changes: an object made, destroyed, shown, hidden or
    // moved under another parent, a component added, enabled or disabled. What walks a scene to
    // list its parts (the renderer) can keep the list while this stands.
    static std::uint64_t ContentVersion() { return _contentVersion.load(std::memory_order_relaxed); }
    // Bumped on the game's thread: a load and a store, not a locked add (every object and
    // component made bumps it).
    static void ContentChanged() {
        _contentVersion.store(_contentVersion.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    // Grows whenever what the frame pass calls may have changed: a component started, enabled or
    // disabled, its object shown or hidden, the pass's list grown or cut. Bumped on the game's
    // thread, as the rest of a scene's life runs there: a load and a store.
    static void FramePassChanged() {
        _framePassVersion.store(_framePassVersion.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    PhysicsWorld& Physics();
    bool HasPhysics() const { return _physics != nullptr; }

    // Engine steps, called by the runtime in the order of the frame.
    void Activate();                  // becomes live: created and enabled, object by object
    void RunStartPass();
    void RunFramePass();
    void ResumeRoutines(int stage);   // 5: next frame and timed waits; 7: end of frame
    void RemoveDestroyed();
    void Unload();                    // every component disabled, then destroyed

    // Lifecycle plumbing used by objects and components.
    void StartRoutine(Component& c, Routine r);
    void StopRoutines(const Component* c, const SceneObject* obj);
    void QueueStart(Component& c);
    void TrackLive(Component& c);
    bool SuspendHooks() const { return _suspendHooks > 0; }
    void RootsChanged(SceneObject& o);
    void Indexed(Component& c);

private:
    template <class T> static const Component& AsComponent(T* t) {
        if constexpr (std::is_base_of_v<Component, T>) return *t;
        else return dynamic_cast<const Component&>(*t);
    }
    // Scene order of two indexed components: their objects' places, then the order of adding.
    static bool Before(const Component& a, const Component& b) {
        if (a._owner != b._owner) return a._owner->_order < b._owner->_order;
        return a._attachOrder < b._attachOrder;
    }
    // Numbers every object in scene order if a move made the numbers stale.
    void EnsureOrder() const;
    // Gives o's tree fresh numbers after every other object, if that is where it now stands.
    void Reordered(SceneObject& o);
    void Walk(SceneObject& o, const std::function<void(SceneObject&)>& fn) const;
    SceneObject* WalkUntil(SceneObject& o, const std::function<bool(SceneObject&)>& fn) const;
    void DestroyNow(SceneObject& root);

    struct Running {
        Routine::Handle handle;
        Component* component = nullptr;
        Ref<Component> alive;
        std::uint64_t frame = 0;  // frame and stage at which it last suspended
        int stage = 0;
        bool cancelled = false;
    };
    bool Resume(Running& r);

    std::string _name;
    bool _live = false;
    int _suspendHooks = 0;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    // Components waiting for their start; one removed before it started is taken out (nulled)
    // with its object, so the queue needs no Ref (and no liveness block) for each.
    std::vector<Component*> _startQueue;
    std::vector<Component*> _liveList;
    // The places in _liveList of the components the frame pass calls (started, enabled, shown),
    // made again only after FramePassChanged: most of a scene's components are hidden (windows,
    // menus) or idle, and the pass need not read each of them every frame.
    std::vector<std::uint32_t> _runnable;
    std::uint64_t _runnableAt = ~std::uint64_t{0};
    inline static std::atomic<std::uint64_t> _framePassVersion{0};
    std::vector<Running> _routines;
    Routine::Handle _resuming;
    std::vector<SceneObject*> _pendingDestroy;
    std::unique_ptr<PhysicsWorld> _physics;
    inline static std::atomic<std::uint64_t> _contentVersion{0};
    TypeIndex _types;
    // Objects carry numbers that grow in scene order (SceneObject::_order); a new object at the
    // end takes the next one, any other move marks them stale until the next look-up by type.
    mutable std::uint64_t _nextOrder = 0;
    mutable bool _orderStale = false;
    std::uint64_t _nextAttach = 0;
    friend class Template;
};

}  // namespace Engine
