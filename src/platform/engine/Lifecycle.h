#pragma once
// The hooks' plumbing shared by scenes, objects and components (engine-internal).
#include <vector>

namespace Engine {

class Component;
class SceneObject;

class Lifecycle {
public:
    // Created (once) and enabled every component of the shown objects of root's tree, in order.
    static void ActivateTree(SceneObject& root);
    // Disables the components of objects that went from shown to hidden, and ends their routines.
    static void Deactivate(const std::vector<SceneObject*>& hidden);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Created(Component& c);
    static void Destroyed(Component& c);
    static void Started(Component& c);
};

}  // namespace Engine
