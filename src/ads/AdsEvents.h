#pragma once
// The adverts channel. The level's ad-break window raises OnShowInterstitial when its countdown
// is over, and the scene's ad coordinator answers it with an interstitial when one is ready and
// allowed; nothing raises or hears the rewarded one.
#include "platform/engine/Event.h"

namespace Ravelo::Ads {

class AdsEvents {
public:
    static inline Engine::Event<> OnShowInterstitial;

    static void SendShowInterstitial() { OnShowInterstitial.Send(); }
};

}  // namespace Ravelo::Ads
