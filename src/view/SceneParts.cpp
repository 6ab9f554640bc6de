/*
 * Sorts the components of a scene's shown objects into one list per kind and hands the same lists
 * out again while the scene's address and the content version match those of the last walk. The
 * lists live in one static, so asking for another scene refills the very object earlier callers
 * still refer to, and alternating between two scenes walks each time.
 */
#include "view/SceneParts.h"

#include "platform/engine/Animation.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Lamp.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/UiRect.h"

namespace View {

namespace {

template <class T>
bool Take(Engine::Component* c, std::vector<T*>& into) {
    auto* t = dynamic_cast<T*>(c);
    if (t) into.push_back(t);
    return t != nullptr;
}

}  // namespace

const SceneParts& PartsOf(const Engine::Scene& scene) {
    static SceneParts parts;
    static const Engine::Scene* listed = nullptr;
    static std::uint64_t version = 0;
    const std::uint64_t now = Engine::Scene::ContentVersion();
    if (listed == &scene && version == now) return parts;
    listed = &scene;
    version = now;
    ++SceneParts::walks;
    parts.cameras.clear();
    parts.meshes.clear();
    parts.projectors.clear();
    parts.lamps.clear();
    parts.particles.clear();
    parts.rects.clear();
    parts.animators.clear();
    parts.sounds.clear();
    std::vector<Engine::MeshRenderer*> renderers;
    scene.ForEachInOrder([&](Engine::SceneObject& o) {
        if (!o.IsShown()) return;
        renderers.clear();
        Engine::MeshHolder* holder = nullptr;
        for (const auto& owned : o.Components()) {
            Engine::Component* c = owned.get();
            if (Take(c, renderers) || Take(c, parts.cameras) || Take(c, parts.projectors) || Take(c, parts.lamps) ||
                Take(c, parts.particles) || Take(c, parts.rects) || Take(c, parts.animators) || Take(c, parts.sounds))
                continue;
            // The holder may come after the renderers among the components, so pairing waits until
            // the loop is over. The first holder found serves every renderer of the object;
            // without one its renderers are dropped, which keeps Mesh::holder from being null.
            if (!holder) holder = dynamic_cast<Engine::MeshHolder*>(c);
        }
        if (holder)
            for (auto* r : renderers) parts.meshes.push_back({r, holder});
    });
    return parts;
}

}  // namespace View
