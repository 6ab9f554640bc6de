#pragma once
// The mediation controller over the ad SDK: initialises the SDK's manager and banner, passes the
// game's requests on, and writes one log line for every advert event it hears, forwarding the
// full-screen ones to the callback slots.
#include <string>

#include "ads/IMediationController.h"
#include "platform/adsdk/Manager.h"
#include "platform/engine/Component.h"

namespace Ravelo::Ads {

class SdkMediationController final : public Engine::Component, public IMediationController {
public:
    // The mediation extra the controller adds: one partner network's data-processing option.
    static constexpr const char* DataProcessingKey = "FB_dp";

    // Getter and setter share a name and differ by the argument. A setter replaces the old
    // callback, so adding a second listener means wrapping the value the getter returns.
    Callback InterstitialOpened() const override { return _interstitialOpened; }
    void InterstitialOpened(Callback value) override { _interstitialOpened = std::move(value); }
    Callback InterstitialShowFailed() const override { return _interstitialShowFailed; }
    void InterstitialShowFailed(Callback value) override { _interstitialShowFailed = std::move(value); }
    Callback InterstitialClosed() const override { return _interstitialClosed; }
    void InterstitialClosed(Callback value) override { _interstitialClosed = std::move(value); }
    Callback RewardedShown() const override { return _rewardedShown; }
    void RewardedShown(Callback value) override { _rewardedShown = std::move(value); }
    Callback RewardedShowFailed() const override { return _rewardedShowFailed; }
    void RewardedShowFailed(Callback value) override { _rewardedShowFailed = std::move(value); }
    Callback RewardedCompleted() const override { return _rewardedCompleted; }
    void RewardedCompleted(Callback value) override { _rewardedCompleted = std::move(value); }
    Callback RewardedClosed() const override { return _rewardedClosed; }
    void RewardedClosed(Callback value) override { _rewardedClosed = std::move(value); }

    // Slots may be filled before or after this call, because the handlers read them only when an
    // event arrives.
    void Initialize() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    // Ready: the SDK holds one that its interval lets show, and the player is past the new
    // player's grace of the SDK's settings (its play time and finished levels).
    bool IsReadyInterstitial() override;
    void LoadInterstitial() override;
    void RestartInterstitialInterval() override;
    void ShowRewarded() override;
    bool IsReadyRewarded() override;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Play time is counted here, on the object every scene carries, and saved every so often.
    static constexpr double SavePlayEverySeconds = 10;
    bool NewPlayer() const;
    void SavePlayTime();

    // Runs from both Initialize and OnDestroyed, and does nothing unless _manager is still the
    // SDK's current manager.
    void Unsubscribe();

    // The handlers are named one by one in both the subscribing and the unsubscribing list, so a
    // new or renamed one has to be changed in both.
    void OnBannerLoaded(AdSdk::AdView& view);
    void OnBannerFailed(AdSdk::AdView& view, AdSdk::FailureReason reason);
    void OnBannerClicked(AdSdk::AdView& view);
    void OnInterstitialShown();
    void OnInterstitialOpening(const AdSdk::AdMetadata* metadata);
    void OnInterstitialFailed(const std::string& error);
    void OnInterstitialClicked();
    void OnInterstitialClosed();
    void OnRewardedShown();
    void OnRewardedOpening(const AdSdk::AdMetadata* metadata);
    void OnRewardedFailed(const std::string& error);
    void OnRewardedClicked();
    void OnRewardedCompleted();
    void OnRewardedClosed();

    // Owned by the SDK.
    AdSdk::Manager* _manager = nullptr;
    AdSdk::AdView* _bannerView = nullptr;
    double _unsavedPlaySeconds = 0;
    Callback _interstitialShowFailed;
    Callback _interstitialClosed;
    Callback _interstitialOpened;
    Callback _rewardedShown;
    Callback _rewardedShowFailed;
    Callback _rewardedCompleted;
    Callback _rewardedClosed;
};

}  // namespace Ravelo::Ads
