#include "flow/SceneTransition.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StaticState.h"

namespace Ravelo::Scenes {

const bool SceneTransition::s_resetsWithTheEngine = Engine::StaticState::OnReset([] {
    s_instance = nullptr;
    s_shouldPlayOpeningAnimation = false;
    s_adInitializator = nullptr;
});

void SceneTransition::OnCreated() {
    Owner().RegisterOperation(AnimationOverOperation, [this] { OnAnimationOver(); });
}

void SceneTransition::OnStarted() {
    s_instance = this;
    s_adInitializator = Owner().Get<IInterstitialGate>();
    _animator = Owner().Get<Engine::Animator>();
    if (s_shouldPlayOpeningAnimation) {
        if (_animator) _animator->SetTrigger(SceneOpeningTrigger);
        s_shouldPlayOpeningAnimation = false;
    }
}

void SceneTransition::SwitchScene(SceneEnum scene) {
    SceneTransition* current = s_instance.Get();
    if (!current || !current->_animator) {
        Engine::Log::Warning("no scene transition is running; the switch to \"" + ToText(scene) + "\" is dropped");
        return;
    }
    // The transition dies with its scene once a load activates, so a held handle is pending.
    if (current->_loadingSceneOperation) return;
    // Started before the trigger: an unknown scene must not leave the screen covered.
    auto load = Engine::Runtime::Get().LoadInBackground(ToText(scene));
    if (!load) return;
    current->_animator->SetTrigger(SceneClosingTrigger);
    current->_loadingSceneOperation = std::move(load);
}

void SceneTransition::SwitchSceneQuickly(SceneEnum scene) { Engine::Runtime::Get().LoadNow(ToText(scene)); }

void SceneTransition::OnAnimationOver() {
    s_shouldPlayOpeningAnimation = true;
    if (auto* gate = s_adInitializator.Get()) gate->TryShowInterstitial({});
    // Unconditional: the new scene activates beneath a showing interstitial.
    AllowSceneActivation();
}

void SceneTransition::AllowSceneActivation() {
    SceneTransition* current = s_instance.Get();
    if (!current || !current->_loadingSceneOperation) return;
    current->_loadingSceneOperation->AllowActivation();
}

}  // namespace Ravelo::Scenes
