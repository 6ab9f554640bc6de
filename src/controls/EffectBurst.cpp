/*
 * Make builds a template whose objects carry one particle system per colour plus this component,
 * which starts them all and then destroys its object once none is playing.
 */
#include "controls/EffectBurst.h"

#include <memory>
#include <vector>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Controls {

Engine::TemplatePtr EffectBurst::Make(const std::string& name, std::initializer_list<Engine::Color> colors, float seconds,
                                      float size) {
    // An initializer_list does not own its elements, so the lambda captures a vector copy that
    // outlives this call.
    std::vector<Engine::Color> list(colors);
    return std::make_shared<Engine::Template>(name, [list, seconds, size](Engine::SceneObject& o) {
        int scatter = 0;
        for (const Engine::Color& c : list) {
            auto& p = o.Add<Engine::ParticleSystem>();
            p.color = c;
            p.duration = seconds;
            p.size = size;
            p.scatter = scatter++;
        }
        o.Add<EffectBurst>();
    });
}

void EffectBurst::OnStarted() {
    for (auto* p : Owner().GetAll<Engine::ParticleSystem>()) p->Play();
}

void EffectBurst::OnFrame() {
    for (auto* p : Owner().GetAll<Engine::ParticleSystem>())
        if (p->IsPlaying()) return;
    // An object already waiting for removal is not destroyed twice.
    if (!Owner().IsPendingDestroy()) GetScene().Destroy(Owner());
}

}  // namespace Ravelo::Controls
