#include "platform/engine/Scene.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Routine frames go before the objects, because destroying a frame runs the destructors of its
// locals, and those may still refer to objects.
Scene::~Scene() {
    ContentChanged();
    for (auto& r : _routines)
        if (r.handle) r.handle.destroy();
    _routines.clear();
    // Children before parents do not matter here: no hooks run, transforms die with objects.
    _objects.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    ContentChanged();
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *_objects.back();
    if (parent) {
        ++_suspendHooks;  // a new object has no components yet; nothing to run
        o.GetTransform().SetParent(&parent->GetTransform(), false);
        --_suspendHooks;
        o._shownInTree = parent->IsShown();
    } else {
        _roots.push_back(&o);
        // A new root is last in _roots, so the next number keeps the order without a renumbering.
        // If the order is already stale, EnsureOrder replaces this number later.
        o._order = _nextOrder++;
    }
    return o;
}

// Keeps _roots equal to the objects without a parent. An object that has just lost its parent
// joins at the end, and a repeated call changes no membership.
void Scene::RootsChanged(SceneObject& o) {
    bool isRoot = o.GetTransform().Parent() == nullptr;
    auto it = std::find(_roots.begin(), _roots.end(), &o);
    if (isRoot && it == _roots.end()) _roots.push_back(&o);
    if (!isRoot && it != _roots.end()) _roots.erase(it);
    Reordered(o);
}

// ---- the type index and its order ----

void Scene::Indexed(Component& c) {
    c._attachOrder = _nextAttach++;
    _types.Add(c);
}

// Climbs from o to its root, requiring a last child at each level and the last root at the top.
// With roots A, B and B's children C, D, a new child of D passes and takes the next number. A new
// child of C fails because D comes after it, so the order turns stale.
void Scene::Reordered(SceneObject& o) {
    if (_orderStale) return;
    // A tree that ends the scene order (the last child of last children up to the last root),
    // which is where a new child or a new root lands, is numbered after everything else.
    const SceneObject* at = &o;
    while (const Transform* parent = at->GetTransform().Parent()) {
        if (parent->Children().back() != &at->GetTransform()) {
            _orderStale = true;
            return;
        }
        at = &parent->Owner();
    }
    if (_roots.empty() || _roots.back() != at) {
        _orderStale = true;
        return;
    }
    // The whole subtree is renumbered, as its old numbers belong to its former place. The gaps
    // left behind do no harm, since numbers are only compared.
    Walk(o, [&](SceneObject& x) { x._order = _nextOrder++; });
}

void Scene::EnsureOrder() const {
    if (!_orderStale) return;
    std::uint64_t n = 0;
    ForEachInOrder([&](SceneObject& x) { x._order = n++; });
    // Later additions continue after the last number given: five objects get 0 to 4 and the next
    // one gets 5.
    _nextOrder = n;
    _orderStale = false;
}

// Hooks stay suspended until the tree is built and posed, then the tree is activated once as a
// whole. A call nested in another suspended section skips activation, as the counter is still
// above zero.
SceneObject& Scene::Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    ++_suspendHooks;
    SceneObject& root = CreateObject(t.Name(), parent ? &parent->Owner() : nullptr);
    t.Build(root);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    --_suspendHooks;
    if (_live && !SuspendHooks() && root.IsShown()) Lifecycle::ActivateTree(root);
    return root;
}

SceneObject& Scene::Instantiate(const Template& t, Transform* parent) {
    return Instantiate(t, parent ? parent->Position() : Vec3(0), parent ? parent->Rotation() : Quat(1, 0, 0, 0),
                       parent);
}

// Only marks and queues the object, so it stays in the scene and can be found until
// RemoveDestroyed runs. The flag keeps a second call from queueing it twice.
void Scene::Destroy(SceneObject& obj) {
    if (obj._pendingDestroy) return;
    obj._pendingDestroy = true;
    _pendingDestroy.push_back(&obj);
}

void Scene::Walk(SceneObject& o, const std::function<void(SceneObject&)>& fn) const {
    fn(o);
    auto& children = o.GetTransform().Children();
    // The size is read again each round, so children that fn appends are visited too.
    for (std::size_t i = 0; i < children.size(); ++i) Walk(children[i]->Owner(), fn);
}

void Scene::ForEachInOrder(const std::function<void(SceneObject&)>& fn) const {
    for (std::size_t i = 0; i < _roots.size(); ++i) Walk(*_roots[i], fn);
}

SceneObject* Scene::WalkUntil(SceneObject& o, const std::function<bool(SceneObject&)>& fn) const {
    if (fn(o)) return &o;
    auto& children = o.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (SceneObject* found = WalkUntil(children[i]->Owner(), fn)) return found;
    return nullptr;
}

// A lookup stops at its find: a city of thousands of objects after it goes unvisited.
SceneObject* Scene::FirstInOrder(const std::function<bool(SceneObject&)>& fn) const {
    for (std::size_t i = 0; i < _roots.size(); ++i)
        if (SceneObject* found = WalkUntil(*_roots[i], fn)) return found;
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const { return _roots; }

SceneObject* Scene::FindByName(const std::string& name) const {
    return FirstInOrder([&](SceneObject& o) { return o.IsShown() && o.Name() == name; });
}

SceneObject* Scene::FindAnyByName(const std::string& name) const {
    return FirstInOrder([&](SceneObject& o) { return o.Name() == name; });
}

SceneObject* Scene::FindByTag(const std::string& tag) const {
    return FirstInOrder([&](SceneObject& o) { return o.IsShown() && o.Tag() == tag; });
}

PhysicsWorld& Scene::Physics() {
    // The world is made on first use. Until then HasPhysics is false and the runtime skips its
    // physics steps.
    if (!_physics) _physics = std::make_unique<PhysicsWorld>(*this);
    return *_physics;
}

// ---- life cycle ----

void Scene::Activate() {
    ContentChanged();
    // Set before the hooks run, because StartRoutine and Instantiate check it and would otherwise
    // refuse to run or activate anything.
    _live = true;
    for (std::size_t i = 0; i < _roots.size(); ++i) Lifecycle::ActivateTree(*_roots[i]);
}

void Scene::QueueStart(Component& c) {
    if (c._queuedForStart || c._started) return;
    c._queuedForStart = true;
    _startQueue.emplace_back(&c);
}

void Scene::TrackLive(Component& c) {
    if (!c._callsFrame || c._inLiveList) return;
    c._inLiveList = true;
    _liveList.push_back(&c);
    FramePassChanged();
}

void Scene::RunStartPass() {
    // Index loop: components enabled by a start run in this same pass.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
        Lifecycle::Started(*c);
    }
    // One that cannot start now (disabled or hidden since it was queued) leaves the queue
    // instead of being looked at every frame: enabling it again queues it again.
    std::erase_if(_startQueue, [](Component* c) {
        if (!c) return true;  // removed with its object
        if (!c->_started && c->IsActiveAndEnabled()) return false;
        c->_queuedForStart = false;
        return true;
    });
}

void Scene::RunFramePass() {
    auto runs = [](const Component* c) {
        return c && c->_started && c->_enabledCalled && c->_ownerShown && c->_callsFrame;
    };
    auto version = [] { return _framePassVersion.load(std::memory_order_relaxed); };
    if (_runnableAt != version()) {
        _runnable.clear();
        for (std::size_t i = 0; i < _liveList.size(); ++i)
            if (runs(_liveList[i])) _runnable.push_back(static_cast<std::uint32_t>(i));
        _runnableAt = version();
    }
    // While nothing changes, the list holds exactly what a look at every component would call.
    // Once a call changes something (shows, hides, enables, adds), the rest of the pass looks at
    // every component after the last one called, as it always would.
    std::size_t next = 0;
    for (std::size_t k = 0; k < _runnable.size(); ++k) {
        if (_runnableAt != version()) break;
        next = _runnable[k];
        Component* c = _liveList[next++];
        c->OnFrame();
        if (!c->_callsFrame) FramePassChanged();  // nothing to do each frame: out of the list
    }
    if (_runnableAt == version()) return;
    for (std::size_t i = next; i < _liveList.size(); ++i) {
        Component* c = _liveList[i];
        if (runs(c)) {
            c->OnFrame();
            if (!c->_callsFrame) FramePassChanged();
        }
    }
}

// ---- routines ----

void Scene::StartRoutine(Component& c, Routine r) {
    // On a refusal r still owns the coroutine, and its destructor frees the frame without running
    // any of it.
    if (!r.Valid() || !_live || !c._owner->IsShown()) return;
    Running run;
    run.handle = r.Release();
    run.component = &c;
    run.alive = Ref<Component>(&c);
    _routines.push_back(run);
    Resume(_routines.back());
}

bool Scene::Resume(Running& entry) {
    std::size_t index = static_cast<std::size_t>(&entry - _routines.data());
    Routine::Handle h = entry.handle;
    // A running routine may start another, which resumes inside this call, so the outer handle is
    // put back afterwards.
    Routine::Handle outer = std::exchange(_resuming, h);
    h.resume();
    _resuming = outer;
    Running& e = _routines[index];  // the vector may have grown meanwhile
    // A finished coroutine stays suspended at its end and does not free itself, so its frame is
    // destroyed here.
    if (h.done() || e.cancelled) {
        h.destroy();
        e.handle = {};
        return false;
    }
    e.frame = Time::Frame();
    e.stage = Time::Stage();
    return true;
}

// Matches by component or by owning object; callers pass null for the one they don't use. Stopped
// entries are only emptied, because ResumeRoutines may be looping over the vector, and it erases
// them at its end.
void Scene::StopRoutines(const Component* c, const SceneObject* obj) {
    for (auto& e : _routines) {
        if (!e.handle) continue;
        if ((c && e.component == c) || (obj && e.alive && &e.component->Owner() == obj)) {
            // A coroutine must be suspended to be destroyed, so the one running now is only
            // flagged and Resume destroys it.
            if (e.handle == _resuming) {
                e.cancelled = true;  // destroyed once it suspends
            } else {
                e.handle.destroy();
                e.handle = {};
            }
        }
    }
}

void Scene::ResumeRoutines(int stage) {
    const std::uint64_t frame = Time::Frame();
    // Routines started during this pass lie beyond n and wait for a later one.
    const std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running& e = _routines[i];
        if (!e.handle || e.cancelled) continue;
        const Wait& w = e.handle.promise().wait;
        bool over = false;
        if (stage == 7) {
            // An end-of-frame wait begun in stage 4 of frame 10 ends in stage 7 of frame 10. One
            // begun in stage 7 or later ends in frame 11, so a loop of such waits runs once a
            // frame.
            over = w.kind == WaitKind::EndOfFrame && (e.frame < frame || (e.frame == frame && e.stage < 7));
        } else if (e.frame < frame) {
            // These waits need a later frame, so even GameSeconds(0) never resumes in the frame
            // that began it.
            switch (w.kind) {
                case WaitKind::NextFrame: over = true; break;
                case WaitKind::GameSeconds: over = Time::Now() >= w.until; break;
                case WaitKind::RealSeconds: over = Time::RealNow() >= w.until; break;
                default: break;
            }
        }
        if (over) Resume(_routines[i]);
    }
    std::erase_if(_routines, [](const Running& e) { return !e.handle; });
}

// ---- destruction ----

void Scene::RemoveDestroyed() {
    // Hooks may call Destroy again, so batches are taken until none is left.
    while (!_pendingDestroy.empty()) {
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto* o : batch) {
            // If a parent and its child are both in the batch, destroying the parent frees the
            // child. The pointer is therefore looked up by address before it is used.
            bool alive = std::any_of(_objects.begin(), _objects.end(), [&](auto& p) { return p.get() == o; });
            if (alive) DestroyNow(*o);
        }
    }
}

void Scene::DestroyNow(SceneObject& root) {
    ContentChanged();
    std::vector<SceneObject*> tree;
    Walk(root, [&](SceneObject& o) { tree.push_back(&o); });
    if (_live) {
        for (auto* o : tree)
            if (o->IsShown())
                for (auto& c : o->_components) Lifecycle::Disable(*c);
        for (auto* o : tree)
            for (auto& c : o->_components) Lifecycle::Destroyed(*c);
    }
    std::unordered_set<SceneObject*> gone(tree.begin(), tree.end());
    for (auto* o : tree) {
        StopRoutines(nullptr, o);
        for (auto& c : o->_components) {
            if (c->_inLiveList) {
                std::erase(_liveList, c.get());
                FramePassChanged();
            }
            if (c->_queuedForStart)
                std::replace(_startQueue.begin(), _startQueue.end(), c.get(), static_cast<Component*>(nullptr));
            c->_inLiveList = c->_queuedForStart = false;
            _types.Remove(*c);
        }
    }
    if (auto* p = root.GetTransform().Parent()) std::erase(p->_children, &root.GetTransform());
    root.GetTransform()._parent = nullptr;
    // The tree's objects lie between these addresses: a city's thousands of others are told
    // apart by a compare, not a look-up each.
    const auto [low, high] = std::minmax_element(tree.begin(), tree.end(), std::less<SceneObject*>{});
    auto isGone = [&, low = *low, high = *high](SceneObject* o) {
        return !std::less<SceneObject*>{}(o, low) && !std::less<SceneObject*>{}(high, o) && gone.count(o) > 0;
    };
    std::erase_if(_roots, isGone);
    std::erase_if(_pendingDestroy, isGone);
    std::erase_if(_objects, [&](const std::unique_ptr<SceneObject>& p) { return isGone(p.get()); });
}

void Scene::Unload() {
    // A handler that shows an object while its scene goes away must not bring it back to life.
    ++_suspendHooks;
    if (_live) {
        ForEachInOrder([](SceneObject& o) {
            if (o.IsShown())
                for (auto& c : o._components) Lifecycle::Disable(*c);
        });
        ForEachInOrder([](SceneObject& o) {
            for (auto& c : o._components) Lifecycle::Destroyed(*c);
        });
    }
    for (auto& r : _routines)
        if (r.handle && r.handle != _resuming) r.handle.destroy();
    _routines.clear();
    _live = false;
    _liveList.clear();
    FramePassChanged();
    _startQueue.clear();
    _pendingDestroy.clear();
    _roots.clear();
    _physics.reset();
    _types.Clear();
    _objects.clear();
    ContentChanged();
}

}  // namespace Engine
