/*
 * Connects the advert SDK to the callback slots the game listens on, and keeps the play time that
 * decides whether someone still counts as a new player. Initialize builds the manager and the
 * banner view and subscribes to their events; the show, load and ready calls use those pointers,
 * so it has to run before them. SDK events are logged, and those the game needs are passed on
 * through the slots. Frame by frame, play time gathers in memory and is added to the stored total
 * in batches. Interstitials are reported as not ready until the new-player limits are passed,
 * while rewarded adverts and the banner ignore those limits.
 */
#include "ads/SdkMediationController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "state/PrefKeys.h"

namespace Ravelo::Ads {

using Self = SdkMediationController;

void SdkMediationController::Initialize() {
    // A second call must not hear every event twice.
    Unsubscribe();
    AdSdk::ManagerBuilder builder;
    builder.AddMediationExtra(DataProcessingKey, "");
    // Only the address is kept: the SDK owns the manager and may replace it or shut it down, which
    // is why other methods compare this pointer with CurrentManager() before using it.
    _manager = &builder.Build();

    _bannerView = &_manager->CreateAdView(AdSdk::AdSize::Banner);
    _bannerView->SetPosition(AdSdk::AdPosition::TopCenter);
    _bannerView->Loaded.Subscribe<&Self::OnBannerLoaded>(this);
    _bannerView->Failed.Subscribe<&Self::OnBannerFailed>(this);
    _bannerView->Clicked.Subscribe<&Self::OnBannerClicked>(this);

    // A subscription added here needs its counterpart in Unsubscribe, or the SDK would go on
    // calling this object after it is destroyed.
    _manager->InterstitialShown.Subscribe<&Self::OnInterstitialShown>(this);
    _manager->InterstitialOpening.Subscribe<&Self::OnInterstitialOpening>(this);
    _manager->InterstitialFailedToShow.Subscribe<&Self::OnInterstitialFailed>(this);
    _manager->InterstitialClicked.Subscribe<&Self::OnInterstitialClicked>(this);
    _manager->InterstitialClosed.Subscribe<&Self::OnInterstitialClosed>(this);

    _manager->RewardedShown.Subscribe<&Self::OnRewardedShown>(this);
    _manager->RewardedOpening.Subscribe<&Self::OnRewardedOpening>(this);
    _manager->RewardedFailedToShow.Subscribe<&Self::OnRewardedFailed>(this);
    _manager->RewardedClicked.Subscribe<&Self::OnRewardedClicked>(this);
    _manager->RewardedCompleted.Subscribe<&Self::OnRewardedCompleted>(this);
    _manager->RewardedClosed.Subscribe<&Self::OnRewardedClosed>(this);
}

void SdkMediationController::Unsubscribe() {
    // The SDK may have been shut down since (tests): then there is nothing to leave.
    if (!_manager || _manager != AdSdk::CurrentManager()) return;
    _bannerView->Loaded.Unsubscribe<&Self::OnBannerLoaded>(this);
    _bannerView->Failed.Unsubscribe<&Self::OnBannerFailed>(this);
    _bannerView->Clicked.Unsubscribe<&Self::OnBannerClicked>(this);
    _manager->InterstitialShown.Unsubscribe<&Self::OnInterstitialShown>(this);
    _manager->InterstitialOpening.Unsubscribe<&Self::OnInterstitialOpening>(this);
    _manager->InterstitialFailedToShow.Unsubscribe<&Self::OnInterstitialFailed>(this);
    _manager->InterstitialClicked.Unsubscribe<&Self::OnInterstitialClicked>(this);
    _manager->InterstitialClosed.Unsubscribe<&Self::OnInterstitialClosed>(this);
    _manager->RewardedShown.Unsubscribe<&Self::OnRewardedShown>(this);
    _manager->RewardedOpening.Unsubscribe<&Self::OnRewardedOpening>(this);
    _manager->RewardedFailedToShow.Unsubscribe<&Self::OnRewardedFailed>(this);
    _manager->RewardedClicked.Unsubscribe<&Self::OnRewardedClicked>(this);
    _manager->RewardedCompleted.Unsubscribe<&Self::OnRewardedCompleted>(this);
    _manager->RewardedClosed.Unsubscribe<&Self::OnRewardedClosed>(this);
}

void SdkMediationController::OnDestroyed() {
    // Writes the seconds gathered since the last batch, which would otherwise be lost with the
    // object.
    SavePlayTime();
    Unsubscribe();
}

// Real time, as the player lives it; the time an advert is up is no play.
void SdkMediationController::OnFrame() {
    // The pointer is compared before it is followed, so a manager that has been shut down is not
    // touched. Without a live manager the time still counts as play.
    if (_manager && _manager == AdSdk::CurrentManager() && _manager->Current()) return;
    _unsavedPlaySeconds += Engine::Time::RealDelta();
    // Saving in batches avoids a store write on every frame.
    if (_unsavedPlaySeconds >= SavePlayEverySeconds) SavePlayTime();
}

void SdkMediationController::SavePlayTime() {
    if (_unsavedPlaySeconds <= 0) return;
    // Adds to the stored total rather than replacing it: with 120 stored and 7.5 unsaved, 127.5 is
    // written. The reset below keeps the same seconds from being added again.
    State::Write(State::PlaySeconds, State::Read(State::PlaySeconds) + static_cast<float>(_unsavedPlaySeconds));
    _unsavedPlaySeconds = 0;
}

bool SdkMediationController::NewPlayer() const {
    const AdSdk::Settings& rules = _manager->GetSettings();
    // Unsaved seconds are included, so the limit is reached on time and not only at the next save.
    const double played = State::Read(State::PlaySeconds) + _unsavedPlaySeconds;
    // Both limits must be reached to stop being new. With limits of 300 seconds and 3 levels, 400
    // seconds and 2 levels is still a new player; 300 seconds and 3 levels is not. LevelAdBreak
    // raises the level count.
    return played < rules.newPlayerSeconds || State::Read(State::FinishedLevels) < rules.newPlayerFinishedLevels;
}

void SdkMediationController::ShowBanner() { _bannerView->SetActive(true); }
void SdkMediationController::HideBanner() { _bannerView->SetActive(false); }
// The new-player rule is not checked here, so callers ask IsReadyInterstitial first, as
// AdInitializator does.
void SdkMediationController::ShowInterstitial() { _manager->ShowInterstitial(); }
// The stored counts are read only when the SDK has an advert ready.
bool SdkMediationController::IsReadyInterstitial() { return _manager->IsInterstitialReady() && !NewPlayer(); }
void SdkMediationController::LoadInterstitial() { _manager->LoadInterstitial(); }
void SdkMediationController::RestartInterstitialInterval() { _manager->RestartInterstitialInterval(); }
void SdkMediationController::ShowRewarded() { _manager->ShowRewarded(); }
bool SdkMediationController::IsReadyRewarded() { return _manager->IsRewardedReady(); }

void SdkMediationController::OnBannerLoaded(AdSdk::AdView&) { Engine::Log::Info("Banner is loaded"); }

void SdkMediationController::OnBannerFailed(AdSdk::AdView&, AdSdk::FailureReason reason) {
    Engine::Log::Warning("Banner is failed to load because of " + std::string(AdSdk::Name(reason)));
}

void SdkMediationController::OnBannerClicked(AdSdk::AdView&) { Engine::Log::Info("Banner is being clicked"); }

void SdkMediationController::OnInterstitialOpening(const AdSdk::AdMetadata* metadata) {
    Engine::Log::Info("Interstitial ad is " + (metadata ? metadata->ToString() : std::string()));
    // For interstitials the opening event feeds the game's slot and the shown event is only
    // logged; for rewarded adverts it is the other way round. The coordinator hides the banner on
    // this call.
    _interstitialOpened();
}

void SdkMediationController::OnInterstitialShown() { Engine::Log::Info("Interstitial is shown"); }

void SdkMediationController::OnInterstitialFailed(const std::string& error) {
    Engine::Log::Warning("Interstitial is failed to show because of " + error);
    // A scene change may be waiting on this advert, and the coordinator releases it from this slot
    // just as it does on closing.
    _interstitialShowFailed();
}

void SdkMediationController::OnInterstitialClicked() { Engine::Log::Info("Interstitial is being clicked"); }

void SdkMediationController::OnInterstitialClosed() {
    Engine::Log::Info("Interstitial is being closed");
    _interstitialClosed();
}

void SdkMediationController::OnRewardedOpening(const AdSdk::AdMetadata* metadata) {
    // Metadata may be null, in which case the line is logged without it.
    Engine::Log::Info("Rewarded ad is " + (metadata ? metadata->ToString() : std::string()));
}

void SdkMediationController::OnRewardedShown() {
    Engine::Log::Info("Rewarded is shown");
    _rewardedShown();
}

void SdkMediationController::OnRewardedFailed(const std::string& error) {
    Engine::Log::Warning("Rewarded is failed to show because of " + error);
    _rewardedShowFailed();
}

void SdkMediationController::OnRewardedClicked() { Engine::Log::Info("Rewarded is being clicked"); }

void SdkMediationController::OnRewardedCompleted() {
    Engine::Log::Info("Rewarded is completed");
    // The coordinator pays the reward from this slot. It has to arrive before the closed event, on
    // which the coordinator drops the stored callback.
    _rewardedCompleted();
}

void SdkMediationController::OnRewardedClosed() {
    Engine::Log::Info("Rewarded is closed");
    _rewardedClosed();
}

}  // namespace Ravelo::Ads
