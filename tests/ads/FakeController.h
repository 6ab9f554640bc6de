#pragma once
// A mediation controller that records what the coordinator asks of it and lets a test raise the
// callback slots by hand, and the transition object it sits on.
#include <string>
#include <vector>

#include "ads/IMediationController.h"
#include "flow/SceneTransition.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"

namespace AdsTest {

class FakeController final : public Engine::Component, public Ravelo::Ads::IMediationController {
public:
    bool interstitialReady = false;
    bool rewardedReady = true;
    std::vector<std::string> calls;

#define SLOT(name)                                              \
    Callback name() const override { return _##name; }          \
    void name(Callback v) override { _##name = std::move(v); }  \
    void Raise##name() const { _##name(); }                     \
    Callback _##name;
    SLOT(InterstitialOpened)
    SLOT(InterstitialShowFailed)
    SLOT(InterstitialClosed)
    SLOT(RewardedShown)
    SLOT(RewardedShowFailed)
    SLOT(RewardedCompleted)
    SLOT(RewardedClosed)
#undef SLOT

    void Initialize() override { calls.push_back("Initialize"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    bool IsReadyInterstitial() override { calls.push_back("IsReadyInterstitial"); return interstitialReady; }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    void RestartInterstitialInterval() override { calls.push_back("RestartInterstitialInterval"); }
    void ShowRewarded() override { calls.push_back("ShowRewarded"); }
    bool IsReadyRewarded() override { return rewardedReady; }

    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
};

// The transition object as the scenes build it, with a closing clip of half a second.
inline Engine::SceneObject& AddTransition(Engine::Scene& s) {
    using Ravelo::Scenes::SceneTransition;
    auto& obj = s.CreateObject("Transition");
    auto& animator = obj.Add<Engine::Animator>();
    animator.clips = {{"Closing", 0.5f, {{0.5f, SceneTransition::AnimationOverOperation}}}, {"Opening", 0.5f, {}}};
    animator.triggers = {{SceneTransition::SceneClosingTrigger, "Closing"},
                         {SceneTransition::SceneOpeningTrigger, "Opening"}};
    obj.Add<SceneTransition>();
    return obj;
}

}  // namespace AdsTest
