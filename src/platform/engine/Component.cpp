/*
 * Turns changes of a component's state into hook calls. SetEnabled and ActivateTree lead to
 * Lifecycle's functions, which set or clear the matching flag before they call the hook, so that a
 * hook which comes back here does not run a second time for the same change. Enable also hands the
 * component to the scene, which tracks it and queues its start, and Disable acts on components
 * whose Enable went through.
 */
#include "platform/engine/Component.h"

#include <cstddef>

#include "platform/engine/Blocks.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"

namespace Engine {

void* Component::operator new(std::size_t size) { return Blocks::Take(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { Blocks::Give(p, size); }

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
    // Here the flag alone has changed; ActivateTree reads it when it walks the object.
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
    Scene::FramePassChanged();
    Scene& s = c.GetScene();
    s.TrackLive(c);
    // A component that has started is not queued again when it is re-enabled, so OnStarted is not
    // asked for twice.
    if (!c._started) s.QueueStart(c);
    c.OnEnabled();
}

void Lifecycle::Disable(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    Scene::FramePassChanged();
    c.OnDisabled();
}

void Lifecycle::Destroyed(Component& c) {
    if (!c._created) return;
    c._created = false;
    c.OnDestroyed();
}

void Lifecycle::Started(Component& c) {
    c._started = true;
    Scene::FramePassChanged();
    c.OnStarted();
}


void Lifecycle::ActivateTree(SceneObject& root) {
    if (!root.IsShown()) return;
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        if (!root.IsShown()) return;
        Component& c = *root._components[i];
        Created(c);
        // OnCreated may have hidden the object or switched the component off, so both are read
        // afresh after it.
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
        // OnDisabled may remove the object, so the reference is tested before each component and
        // once more before the routines are stopped.
        Ref<SceneObject> alive(o);
        for (std::size_t i = 0; alive && i < o->_components.size(); ++i) Disable(*o->_components[i]);
        if (alive) o->GetScene().StopRoutines(nullptr, o);
    }
}

}  // namespace Engine
