#pragma once
// Templates: stored object trees from which copies are made. A template is a builder that
// fills a root object; asking what it carries builds one prototype, once, that never runs.
// Resource folders list templates by path in a fixed load order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class SceneObject;

class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;
    Template(std::string name, Builder builder);
    ~Template();

    const std::string& Name() const { return _name; }
    void Build(SceneObject& root) const { _builder(root); }

    // Whether the template's root object carries a component of type T (no copy is made).
    template <class T> bool Carries() const;

private:
    const SceneObject& Prototype() const;
    std::string _name;
    Builder _builder;
    mutable std::unique_ptr<Scene> _protoScene;
    mutable SceneObject* _proto = nullptr;
};

using TemplatePtr = std::shared_ptr<const Template>;

class ResourceFolders {
public:
    // Adds a template at the end of a folder's load order.
    static void Add(const std::string& folder, TemplatePtr t);
    static void Clear(const std::string& folder);
    // Every template of the folder, in load order (empty for an unknown folder).
    static std::vector<TemplatePtr> Load(const std::string& folder);
};

}  // namespace Engine

#include "platform/engine/SceneObject.h"

template <class T> bool Engine::Template::Carries() const { return Prototype().Has<T>(); }
