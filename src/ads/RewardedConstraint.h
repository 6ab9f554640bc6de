#pragma once
// A rewarded gate: unlocks something for good once the player has watched one rewarded advert to
// the end. Its preference key is the text of _hash (1 = unlocked). What the unlock does is up to
// the listeners the scene binds to _adWatchFinished, which fire on a completed advert and again at
// every later scene start.
#include <string>

#include "ads/AdInitializator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Ravelo::Ads {

// A fresh random identifier: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid();

class RewardedConstraint final : public Engine::Component {
public:
    RewardedConstraint();

    // Set by the scene.
    Engine::Ref<AdInitializator> _adInitializator;
    Engine::SceneBoundEvent _adWatchFinished;
    std::string _hash;

    void WatchAd();
    void WatchFinished();
    void AdWatchFinished() { _adWatchFinished.Invoke(); }
    bool GetValue() const;
    bool IsUnlocked() const { return _adWatched; }

protected:
    void OnStarted() override;

private:
    void OnAdCompleted();

    bool _adWatched = false;
};

}  // namespace Ravelo::Ads
