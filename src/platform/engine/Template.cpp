/*
 * Builds a template's prototype on first request, in a private scene that the template owns, and
 * keeps the process-wide lists of templates by folder.
 */
#include "platform/engine/Template.h"

#include <map>

#include "platform/engine/Scene.h"

namespace Engine {

Template::Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}
// Defined here, where Scene is a complete type, because the unique_ptr member must be able to
// delete it.
Template::~Template() = default;

const SceneObject& Template::Prototype() const {
    if (!_proto) {
        _protoScene = std::make_unique<Scene>("<template " + _name + ">");
        // Set before the builder runs, so a builder that asks what its own template carries gets
        // the partly filled root instead of recursing.
        _proto = &_protoScene->CreateObject(_name);
        _builder(*_proto);
    }
    return *_proto;
}

namespace {
std::map<std::string, std::vector<TemplatePtr>>& Folders() {
    static std::map<std::string, std::vector<TemplatePtr>> folders;
    return folders;
}
}  // namespace

void ResourceFolders::Add(const std::string& folder, TemplatePtr t) { Folders()[folder].push_back(std::move(t)); }
void ResourceFolders::Clear(const std::string& folder) { Folders().erase(folder); }

std::vector<TemplatePtr> ResourceFolders::Load(const std::string& folder) {
    auto it = Folders().find(folder);
    // Returns a copy, so later Add or Clear calls do not disturb a caller's loop.
    return it == Folders().end() ? std::vector<TemplatePtr>{} : it->second;
}

}  // namespace Engine
