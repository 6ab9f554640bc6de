#pragma once
// A scene object: name, tag, active-self flag, transform and components, owned by its scene.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    // From the engine's blocks (Blocks.h): made and freed on the game's thread.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    const std::string& Tag() const { return *_tag; }
    void SetTag(const std::string& t);
    bool HasTag(const std::string& t) const { return *_tag == t; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return _scene; }

    // Shows or hides the object (its active-self flag). Showing an object of a live scene
    // creates and enables its components at once; hiding disables them and ends its routines.
    void SetShown(bool shown);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    bool IsSelfShown() const { return _selfShown; }
    // Shown itself and every parent shown.
    bool IsShown() const { return _shownInTree; }

    // Adds a component; in a live scene on a shown object it is created and enabled at once.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <class T> T* Get() const {
        for (auto& c : _components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first (hidden ones included).
    template <class T> T* GetInTree() const {
        if (auto* t = Get<T>()) return t;
        for (auto* child : _transform.Children())
            if (auto* t = child->Owner().GetInTree<T>()) return t;
        return nullptr;
    }
    template <class T> bool Has() const { return Get<T>() != nullptr; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The operations that animation events of this object may call, by name.
    void RegisterOperation(const std::string& name, std::function<void()> op);
    bool CallOperation(const std::string& name) const;

    bool IsPendingDestroy() const { return _pendingDestroy; }

private:
    // A final type is told by its type alone, a compare instead of a walk of the class tree:
    // look-ups of a body or a box collider run every frame.
    template <class T> static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else return dynamic_cast<T*>(c);
    }

    friend class Scene;
    friend class Transform;
    friend class Lifecycle;
    void Attach(std::unique_ptr<Component> c);
    static const std::string* Untagged();
    void HierarchyChanged();
    void RefreshShown(bool parentShown);
    static void CollectFlips(SceneObject& o, bool parentShown, std::vector<SceneObject*>& on,
                             std::vector<SceneObject*>& off);

    Scene& _scene;
    std::string _name;
    // A city has tens of thousands of objects and a handful of tags: each tag's text is kept
    // once (for the program's life) and an object points at it.
    const std::string* _tag;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    using Operations = std::vector<std::pair<std::string, std::function<void()>>>;
    std::unique_ptr<Operations> _operations;  // made with the first (few objects have any)
    bool _selfShown = true;
    bool _shownInTree = true;
    bool _pendingDestroy = false;
    std::uint64_t _order = 0;  // grows in scene order (kept by the scene for look-ups by type)
};

}  // namespace Engine
