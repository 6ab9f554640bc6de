#include "controls/EffectBurst.h"

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Controls {

void EffectBurst::OnStarted() {
    if (auto* p = Owner().Get<Engine::ParticleSystem>()) p->Play();
}

void EffectBurst::OnFrame() {
    auto* p = Owner().Get<Engine::ParticleSystem>();
    if ((!p || !p->IsPlaying()) && !Owner().IsPendingDestroy()) GetScene().Destroy(Owner());
}

}  // namespace Ravelo::Controls
