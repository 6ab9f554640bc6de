#pragma once
// The ad coordinator. It sits on the scene's transition object beside the scene transition and
// the mediation controller, finds both there when it starts, and decides when adverts run: an
// interstitial when a scene change's closing animation is over (if the scene allows it), the
// banner by the scene's switch, and rewarded adverts that pay their callback once on completion.
#include <functional>

#include "ads/IMediationController.h"
#include "flow/IInterstitialGate.h"
#include "flow/SceneTransition.h"
#include "platform/engine/Event.h"

namespace Ravelo::Ads {

class AdInitializator final : public Scenes::IInterstitialGate {
public:
    using Callback = std::function<void()>;

    // Set by the scene.
    bool _showBanner = true;
    bool _showInterstitial = false;

    // Raised when an interstitial fails to show or is closed.
    Engine::Event<> InterstitialEnded;

    void Initialize() { InitializeAds(); }
    void InitializeAds();
    void InitializeBanner();
    void ShowBanner();
    void HideBanner();
    void InitializeInterstitial() { SubscribeInterstitial(); }
    void InitializeRewarded() { SubscribeRewarded(); }
    void SubscribeInterstitial();
    void UnsubscribeInterstitial();
    void SubscribeRewarded();
    void UnsubscribeRewarded();

    // Returns at once. Loads an interstitial and shows it when one is ready and the scene allows
    // it; callback (when given) runs right after the show request, or before the pending scene
    // activation is released when none is shown. True when an advert was asked to show.
    bool TryShowInterstitial(Callback callback) override;
    // Shows a rewarded advert when one is ready; callback runs once it is completed. Not ready:
    // nothing happens at all.
    void ShowRewarded(Callback callback);
    // Whether TryShowInterstitial would show one now: the scene allows it and one is ready.
    bool InterstitialWouldShow();
    // Asks for an interstitial to be loaded, so that one is ready by the time it is wanted.
    void PrepareInterstitial();
    // The level's ad break asks (AdsEvents.OnShowInterstitial): an interstitial if one is ready
    // and allowed, as TryShowInterstitial would show it; else nothing, and no scene waiting on a
    // transition is let through early.
    void ShowInterstitialIfReady();
    void ChangeScene();

    bool IsRewardedPending() const { return _activatedRewardedWithCallback; }
    IMediationController* Controller() const { return _adsControllerObject ? _adsController : nullptr; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void AllowSceneActivation();
    void OnInterstitialOpening();
    void OnInterstitialShowFailed();
    void OnInterstitialClosed();
    void OnInterstitialEnded();
    void OnRewardedVideoShown();
    void OnRewardedVideoShowFailed();
    void OnRewardedVideoCompleted();
    void OnRewardedVideoClosed();

    // Found on the same object at start; the Ref tells whether the controller is still there.
    IMediationController* _adsController = nullptr;
    Engine::Ref<Engine::Component> _adsControllerObject;
    Engine::Ref<Scenes::SceneTransition> _sceneTransition;
    bool _activatedRewardedWithCallback = false;
    Callback _rewardedCallback;
};

}  // namespace Ravelo::Ads
