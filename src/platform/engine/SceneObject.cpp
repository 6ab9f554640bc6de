/*
 * Keeps each object's place in the shown tree up to date and turns changes of it into lifecycle
 * calls. SetShown and HierarchyChanged both go through RefreshShown, which has CollectFlips settle
 * the flags of the whole subtree before Lifecycle runs, so hooks find it consistent. Attach gives
 * a new component the same state and enters it in the scene's index before creating it.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Blocks.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"

namespace Engine {

namespace {

const std::string* Interned(const std::string& tag) {
    static auto* tags = new std::unordered_set<std::string>;  // outlives every object
    // The set's elements stay put when it grows, so the address stays good; equal tags share one.
    return &*tags->insert(tag).first;
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : _scene(scene), _name(std::move(name)), _tag(Untagged()), _transform(*this) {}

const std::string* SceneObject::Untagged() {
    static const std::string* untagged = Interned("Untagged");
    return untagged;
}

void SceneObject::SetTag(const std::string& t) { _tag = *_tag == t ? _tag : Interned(t); }

void* SceneObject::operator new(std::size_t size) { return Blocks::Take(size); }
void SceneObject::operator delete(void* p, std::size_t size) noexcept { Blocks::Give(p, size); }

SceneObject::~SceneObject() {
    MarkDestroyed();
    _transform.MarkDestroyed();
    for (auto& c : _components) c->MarkDestroyed();
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->_owner = this;
    c->_ownerShown = _shownInTree;
    Scene::ContentChanged();
    Component& ref = *c;
    _components.push_back(std::move(c));
    _scene.Indexed(ref);
    if (_scene.IsLive() && !_scene.SuspendHooks() && _shownInTree) {
        Lifecycle::Created(ref);
        // Both flags are read after Created has run, so a component disabled or an object hidden
        // during it is not enabled here.
        if (ref._enabled && _shownInTree) Lifecycle::Enable(ref);
    }
}

void SceneObject::CollectFlips(SceneObject& o, bool parentShown, std::vector<SceneObject*>& on,
                               std::vector<SceneObject*>& off) {
    // With a hidden parent and a child shown itself, showing the parent makes this true for both,
    // and both land in `on`; a child hidden itself stays false, and so does all below it.
    bool now = parentShown && o._selfShown;
    if (o._shownInTree != now) {
        (now ? on : off).push_back(&o);
        for (auto& c : o._components) c->_ownerShown = now;
        Scene::FramePassChanged();
    }
    o._shownInTree = now;
    for (auto* child : o._transform.Children()) CollectFlips(child->Owner(), now, on, off);
}

void SceneObject::RefreshShown(bool parentShown) {
    std::vector<SceneObject*> on, off;
    Scene::ContentChanged();
    CollectFlips(*this, parentShown, on, off);
    // The flags are already updated; only the hooks are left out.
    if (!_scene.IsLive() || _scene.SuspendHooks()) return;
    if (!off.empty()) Lifecycle::Deactivate(off);
    if (!on.empty()) Lifecycle::ActivateTree(*this);
}

void SceneObject::SetShown(bool shown) {
    if (_selfShown == shown) return;
    _selfShown = shown;
    auto* parent = _transform.Parent();
    RefreshShown(parent ? parent->Owner().IsShown() : true);
}

void SceneObject::HierarchyChanged() {
    _scene.RootsChanged(*this);
    auto* parent = _transform.Parent();
    RefreshShown(parent ? parent->Owner().IsShown() : true);
}

void SceneObject::RegisterOperation(const std::string& name, std::function<void()> op) {
    if (!_operations) _operations = std::make_unique<Operations>();
    _operations->emplace_back(name, std::move(op));
}

bool SceneObject::CallOperation(const std::string& name) const {
    if (!_operations) return false;
    bool any = false;
    // Names may repeat: every match runs, in the order registered.
    for (auto& [n, op] : *_operations)
        if (n == name) { op(); any = true; }
    return any;
}

}  // namespace Engine
