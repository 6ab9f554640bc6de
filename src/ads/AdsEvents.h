#pragma once
// The adverts channel. The level's ad-break window raises OnShowInterstitial when its countdown
// is over; nothing in the game listens to it.
#include "platform/engine/Event.h"

namespace Ravelo::Ads {

class AdsEvents {
public:
    static inline Engine::Event<> OnShowInterstitial;

    static void SendShowInterstitial() { OnShowInterstitial.Send(); }
};

}  // namespace Ravelo::Ads
