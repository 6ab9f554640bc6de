#pragma once
// What the scene transition asks of the ad coordinator that sits on its object: a chance to show
// an interstitial at the end of the closing animation. The ad coordinator implements it.
#include <functional>

#include "platform/engine/Component.h"

namespace Ravelo::Scenes {

class IInterstitialGate : public Engine::Component {
public:
    // Returns at once. Asks for an interstitial if one is ready and calls callback (when given)
    // right after the request; when it shows none it calls callback and then allows the pending
    // scene activation itself before returning. The result tells whether an advert was asked for.
    virtual bool TryShowInterstitial(std::function<void()> callback) = 0;
};

}  // namespace Ravelo::Scenes
