#pragma once
// The animated scene change. The closing animation covers the screen while the next scene loads
// in the background with its activation held back; the animation's end event gives the ad
// coordinator its chance at an interstitial and lets the new scene activate, whose own transition
// then plays the opening animation.
//
// The transition's object carries an Engine::Animator whose triggers "SceneClosing" and
// "SceneOpening" play the two clips; the closing clip ends with an event calling the operation
// "OnAnimationOver", which the transition registers on its object.
#include <memory>

#include "flow/IInterstitialGate.h"
#include "flow/SceneEnum.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"

namespace Ravelo::Scenes {

class SceneTransition : public Engine::Component {
public:
    static constexpr const char* SceneClosingTrigger = "SceneClosing";
    static constexpr const char* SceneOpeningTrigger = "SceneOpening";
    // The operation the closing clip's end event calls.
    static constexpr const char* AnimationOverOperation = "OnAnimationOver";

    // The pending load started by SwitchScene; empty until this transition's first switch.
    std::shared_ptr<Engine::SceneLoad> _loadingSceneOperation;

    // Closing animation and a held-back background load of the scene named by scene. Needs a
    // started transition in the current scene (else a warning and nothing). While a switch is
    // pending a further one is ignored, so the pending scene is never stranded.
    static void SwitchScene(SceneEnum scene);
    // Loads the scene at once: no animation, no advert, the opening flag untouched.
    static void SwitchSceneQuickly(SceneEnum scene);

    // The closing animation has ended.
    void OnAnimationOver();
    // Lets the current transition's pending load activate; harmless when called again.
    void AllowSceneActivation();

    // The transition of the current scene, or null once its object is gone.
    static SceneTransition* Current() { return s_instance.Get(); }
    static bool ShouldPlayOpeningAnimation() { return s_shouldPlayOpeningAnimation; }

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    // Refs, so a transition whose scene is gone reads as none instead of dangling.
    static inline Engine::Ref<SceneTransition> s_instance;
    Engine::Ref<Engine::Animator> _animator;
    static inline bool s_shouldPlayOpeningAnimation = false;
    static inline Engine::Ref<IInterstitialGate> s_adInitializator;
    // The three above go back to none with the engine's static state (between test cases).
    static const bool s_resetsWithTheEngine;
};

}  // namespace Ravelo::Scenes
