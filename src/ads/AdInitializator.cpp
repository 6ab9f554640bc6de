/*
 * Runs one scene's adverts and passes on how they ended. At start it takes the mediation
 * controller and the scene transition from its own object, initialises the controller, sets the
 * banner and adds its handlers to the controller's slots. Show requests then go out through
 * Controller(), and the results come back through those handlers. A scene change that asked for an
 * interstitial is let through at once when none is shown, otherwise when the advert closes or
 * fails. A rewarded request keeps its callback and a pending flag until the advert completes,
 * fails or closes.
 */
#include "ads/AdInitializator.h"

#include "ads/AdsEvents.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Ads {

namespace {

using Slot = IMediationController::Callback;
using Handler = Slot::Handler;

// Adding and removing both build their handler here, since removal has to match a handler with the
// same method and the same object as the one added.
template <auto Method>
Handler Bound(AdInitializator* self) {
    return Handler::Bind<Method>(self);
}

}  // namespace

void AdInitializator::OnStarted() {
    _sceneTransition = Owner().Get<Scenes::SceneTransition>();
    _adsController = Owner().Get<IMediationController>();
    // The interface itself is no component, so the cast gives the Ref something to watch. If it
    // yields null, Controller() returns null even though _adsController is set.
    _adsControllerObject = dynamic_cast<Engine::Component*>(_adsController);
    InitializeAds();
    AdsEvents::OnShowInterstitial.Subscribe<&AdInitializator::ShowInterstitialIfReady>(this);
}

void AdInitializator::OnDestroyed() {
    AdsEvents::OnShowInterstitial.Unsubscribe<&AdInitializator::ShowInterstitialIfReady>(this);
    UnsubscribeInterstitial();
    UnsubscribeRewarded();
}

void AdInitializator::InitializeAds() {
    auto* c = Controller();
    if (!c) return;
    // This must come first: SdkMediationController creates its manager and banner view here, and
    // the banner call on the next line already uses that view.
    c->Initialize();
    InitializeBanner();
    SubscribeInterstitial();
    SubscribeRewarded();
}

void AdInitializator::InitializeBanner() {
    auto* c = Controller();
    if (!c) return;
    if (_showBanner) c->ShowBanner();
    else c->HideBanner();
}

void AdInitializator::ShowBanner() {
    // The scene's switch is checked again here because this also runs after an advert ends; a
    // scene without a banner must not gain one that way.
    if (auto* c = Controller(); c && _showBanner) c->ShowBanner();
}

void AdInitializator::HideBanner() {
    if (auto* c = Controller()) c->HideBanner();
}

void AdInitializator::SubscribeInterstitial() {
    auto* c = Controller();
    if (!c) return;
    c->InterstitialOpened(Combine(c->InterstitialOpened(), Slot(Bound<&AdInitializator::OnInterstitialOpening>(this))));
    c->InterstitialShowFailed(
        Combine(c->InterstitialShowFailed(), Slot(Bound<&AdInitializator::OnInterstitialShowFailed>(this))));
    c->InterstitialClosed(Combine(c->InterstitialClosed(), Slot(Bound<&AdInitializator::OnInterstitialClosed>(this))));
}

void AdInitializator::UnsubscribeInterstitial() {
    // If the controller was destroyed before this object, there are no slots left to clean and the
    // removal is skipped.
    auto* c = Controller();
    if (!c) return;
    c->InterstitialOpened(Remove(c->InterstitialOpened(), Bound<&AdInitializator::OnInterstitialOpening>(this)));
    c->InterstitialShowFailed(Remove(c->InterstitialShowFailed(), Bound<&AdInitializator::OnInterstitialShowFailed>(this)));
    c->InterstitialClosed(Remove(c->InterstitialClosed(), Bound<&AdInitializator::OnInterstitialClosed>(this)));
}

void AdInitializator::SubscribeRewarded() {
    auto* c = Controller();
    if (!c) return;
    c->RewardedShown(Combine(c->RewardedShown(), Slot(Bound<&AdInitializator::OnRewardedVideoShown>(this))));
    c->RewardedShowFailed(Combine(c->RewardedShowFailed(), Slot(Bound<&AdInitializator::OnRewardedVideoShowFailed>(this))));
    c->RewardedCompleted(Combine(c->RewardedCompleted(), Slot(Bound<&AdInitializator::OnRewardedVideoCompleted>(this))));
    c->RewardedClosed(Combine(c->RewardedClosed(), Slot(Bound<&AdInitializator::OnRewardedVideoClosed>(this))));
}

void AdInitializator::UnsubscribeRewarded() {
    auto* c = Controller();
    if (!c) return;
    c->RewardedShown(Remove(c->RewardedShown(), Bound<&AdInitializator::OnRewardedVideoShown>(this)));
    c->RewardedShowFailed(Remove(c->RewardedShowFailed(), Bound<&AdInitializator::OnRewardedVideoShowFailed>(this)));
    c->RewardedCompleted(Remove(c->RewardedCompleted(), Bound<&AdInitializator::OnRewardedVideoCompleted>(this)));
    c->RewardedClosed(Remove(c->RewardedClosed(), Bound<&AdInitializator::OnRewardedVideoClosed>(this)));
}

bool AdInitializator::TryShowInterstitial(Callback callback) {
    auto* c = Controller();
    if (c) {
        c->LoadInterstitial();
        if (c->IsReadyInterstitial() && _showInterstitial) {
            c->ShowInterstitial();
            // The callback runs right after the request, not when the advert closes. The scene
            // activation stays held on this path until OnInterstitialEnded releases it.
            if (callback) callback();
            return true;
        }
    }
    // Reached without a controller, without a ready advert or with interstitials switched off. The
    // callback goes first, while the pending scene is still held back.
    if (callback) callback();
    AllowSceneActivation();
    return false;
}

bool AdInitializator::InterstitialWouldShow() {
    auto* c = Controller();
    return c && _showInterstitial && c->IsReadyInterstitial();
}

void AdInitializator::PrepareInterstitial() {
    if (auto* c = Controller()) c->LoadInterstitial();
}

void AdInitializator::ShowInterstitialIfReady() {
    auto* c = Controller();
    if (!c) return;
    c->LoadInterstitial();
    if (_showInterstitial && c->IsReadyInterstitial()) c->ShowInterstitial();
}

void AdInitializator::ShowRewarded(Callback callback) {
    auto* c = Controller();
    if (!c || !c->IsReadyRewarded()) return;
    // Flag and callback are stored before the show call, so a handler that runs inside it already
    // finds them. A request that is not ready returns above and leaves an earlier one untouched.
    _activatedRewardedWithCallback = true;
    _rewardedCallback = std::move(callback);
    c->ShowRewarded();
}

void AdInitializator::ChangeScene() { AllowSceneActivation(); }

void AdInitializator::AllowSceneActivation() {
    // The transition's operation works on the current scene's transition, whichever it is.
    if (auto* t = _sceneTransition.Get()) t->AllowSceneActivation();
}

void AdInitializator::OnInterstitialOpening() {
    if (auto* c = Controller()) c->HideBanner();
}

void AdInitializator::OnInterstitialShowFailed() { OnInterstitialEnded(); }
void AdInitializator::OnInterstitialClosed() { OnInterstitialEnded(); }

// Closing and failing share this path, because a scene waiting on the advert has to go on in
// either case.
void AdInitializator::OnInterstitialEnded() {
    InterstitialEnded.Send();
    AllowSceneActivation();
    ShowBanner();
}

void AdInitializator::OnRewardedVideoShown() {
    if (auto* c = Controller()) c->HideBanner();
}

void AdInitializator::OnRewardedVideoShowFailed() {
    _rewardedCallback = {};
    _activatedRewardedWithCallback = false;
}

void AdInitializator::OnRewardedVideoCompleted() {
    if (_activatedRewardedWithCallback) {
        // Cleared before the callback runs: a second completion then pays nothing, and a request
        // started by the callback keeps the flag it sets.
        _activatedRewardedWithCallback = false;
        // A copy: the callback may start another request that replaces the stored one.
        if (auto pay = _rewardedCallback) pay();
    }
    if (auto* c = Controller()) c->RestartInterstitialInterval();
}

void AdInitializator::OnRewardedVideoClosed() {
    // An advert closed before completion loses its callback here, so it pays nothing.
    _rewardedCallback = {};
    _activatedRewardedWithCallback = false;
    ShowBanner();
    if (auto* c = Controller()) c->RestartInterstitialInterval();
}

}  // namespace Ravelo::Ads
