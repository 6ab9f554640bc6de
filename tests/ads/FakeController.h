#pragma once
// A mediation controller that records what the coordinator asks of it and lets a test raise the
// callback slots by hand.
#include <string>
#include <vector>

#include "ads/IMediationController.h"
#include "platform/engine/Component.h"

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

}  // namespace AdsTest
