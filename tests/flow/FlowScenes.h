#pragma once
// Scene pieces shared by the flow tests: the transition object as the game's scenes build it and a
// stand-in for the ad coordinator.
#include <functional>

#include "flow/IInterstitialGate.h"
#include "flow/SceneTransition.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Scene.h"

namespace FlowTest {

inline constexpr float ClosingSeconds = 0.5f;

inline Engine::SceneObject& AddTransition(Engine::Scene& s) {
    using Ravelo::Scenes::SceneTransition;
    auto& obj = s.CreateObject("Transition");
    auto& animator = obj.Add<Engine::Animator>();
    animator.clips = {{"Closing", ClosingSeconds, {{ClosingSeconds, SceneTransition::AnimationOverOperation}}},
                      {"Opening", 0.5f, {}}};
    animator.triggers = {{SceneTransition::SceneClosingTrigger, "Closing"},
                         {SceneTransition::SceneOpeningTrigger, "Opening"}};
    obj.Add<SceneTransition>();
    return obj;
}

inline Engine::Animator& AnimatorOf(Engine::Scene& s) { return *s.FindByName("Transition")->Get<Engine::Animator>(); }

// Answers as the ad coordinator does: with no advert ready it allows the activation itself.
class FakeGate final : public Ravelo::Scenes::IInterstitialGate {
public:
    bool adReady = false;
    int* requests = nullptr;  // owned by the test: the gate goes with its scene

    bool TryShowInterstitial(std::function<void()>) override {
        if (requests) ++*requests;
        if (adReady) return true;
        if (auto* t = Owner().Get<Ravelo::Scenes::SceneTransition>()) t->AllowSceneActivation();
        return false;
    }
};

}  // namespace FlowTest
