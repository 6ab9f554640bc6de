#pragma once
// Everything the game may ask of adverts, and seven callback slots through which the full-screen
// adverts report back. A slot is a value: a client reads it, combines or removes its handler and
// writes the result back.
#include "platform/engine/Delegate.h"

namespace Ravelo::Ads {

class IMediationController {
public:
    using Callback = Engine::Multicast<void()>;

    virtual ~IMediationController() = default;

    virtual Callback InterstitialOpened() const = 0;
    virtual void InterstitialOpened(Callback value) = 0;
    virtual Callback InterstitialShowFailed() const = 0;
    virtual void InterstitialShowFailed(Callback value) = 0;
    virtual Callback InterstitialClosed() const = 0;
    virtual void InterstitialClosed(Callback value) = 0;
    virtual Callback RewardedShown() const = 0;
    virtual void RewardedShown(Callback value) = 0;
    virtual Callback RewardedShowFailed() const = 0;
    virtual void RewardedShowFailed(Callback value) = 0;
    virtual Callback RewardedCompleted() const = 0;
    virtual void RewardedCompleted(Callback value) = 0;
    virtual Callback RewardedClosed() const = 0;
    virtual void RewardedClosed(Callback value) = 0;

    virtual void Initialize() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsReadyInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void RestartInterstitialInterval() = 0;
    virtual void ShowRewarded() = 0;
    virtual bool IsReadyRewarded() = 0;
};

}  // namespace Ravelo::Ads
