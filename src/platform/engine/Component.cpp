#include "platform/engine/Component.h"

#include <cstddef>
#include <new>
#include <utility>

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"

namespace Engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;  // the sanitizer sees every component's own allocation
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

// Free lists by size in steps of 16 bytes up to 512, filled from 64 KiB blocks that are kept
// for the program's life (what one scene frees the next one takes).
class Pool {
public:
    static constexpr std::size_t Step = 16, Largest = 512, BlockSize = 64 * 1024;

    static bool Serves(std::size_t size) { return Pooled && size <= Largest; }

    void* Take(std::size_t size) {
        Free*& head = _free[Class(size)];
        if (head) return std::exchange(head, head->next);
        const std::size_t bytes = Class(size) * Step + Step;
        if (_left < bytes) {
            _next = static_cast<char*>(::operator new(BlockSize));
            _left = BlockSize;
        }
        void* p = _next;
        _next += bytes;
        _left -= bytes;
        return p;
    }
    void Give(void* p, std::size_t size) {
        Free*& head = _free[Class(size)];
        head = new (p) Free{head};
    }

private:
    struct Free {
        Free* next;
    };
    static std::size_t Class(std::size_t size) { return (size + Step - 1) / Step - 1; }
    Free* _free[Largest / Step] = {};
    char* _next = nullptr;
    std::size_t _left = 0;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // outlives the components of static objects
    return *pool;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    return Pool::Serves(size) ? ThePool().Take(size) : ::operator new(size);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (Pool::Serves(size)) ThePool().Give(p, size);
    else ::operator delete(p, size);
}

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
Scene& Component::GetScene() const { return _owner->GetScene(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->IsShown() && _owner->GetScene().IsLive() && !_owner->IsDestroyed();
}

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    Scene::ContentChanged();
    Scene& s = GetScene();
    if (!s.IsLive() || s.SuspendHooks() || !_owner->IsShown()) return;
    if (on) Lifecycle::Enable(*this);
    else Lifecycle::Disable(*this);
}

void Component::StartRoutine(Routine routine) { GetScene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutines() { GetScene().StopRoutines(this, nullptr); }

// ---- the hooks' plumbing ----

void Lifecycle::Created(Component& c) {
    if (c._created) return;
    c._created = true;
    c.OnCreated();
}

void Lifecycle::Enable(Component& c) {
    if (c._enabledCalled || !c._enabled || !c._owner->IsShown()) return;
    c._enabledCalled = true;
    Scene& s = c.GetScene();
    s.TrackLive(c);
    if (!c._started) s.QueueStart(c);
    c.OnEnabled();
}

void Lifecycle::Disable(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    c.OnDisabled();
}

void Lifecycle::Destroyed(Component& c) {
    if (!c._created) return;
    c._created = false;
    c.OnDestroyed();
}

void Lifecycle::Started(Component& c) {
    c._started = true;
    c.OnStarted();
}


void Lifecycle::ActivateTree(SceneObject& root) {
    if (!root.IsShown()) return;
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        if (!root.IsShown()) return;
        Component& c = *root._components[i];
        Created(c);
        if (root.IsShown() && c._enabled) Enable(c);
    }
    auto& children = root._transform.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!root.IsShown()) return;
        ActivateTree(children[i]->Owner());
    }
}

void Lifecycle::Deactivate(const std::vector<SceneObject*>& hidden) {
    for (auto* o : hidden) {
        Ref<SceneObject> alive(o);
        for (std::size_t i = 0; alive && i < o->_components.size(); ++i) Disable(*o->_components[i]);
        if (alive) o->GetScene().StopRoutines(nullptr, o);
    }
}

}  // namespace Engine
