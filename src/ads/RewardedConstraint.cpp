/*
 * Links an advert to a stored flag: WatchAd passes a callback to the coordinator, the callback
 * reaches OnAdCompleted, and the value written there is what OnStarted and GetValue read back. All
 * of them use _hash as the key, so it must stay the same from one run to the next.
 */
#include "ads/RewardedConstraint.h"

#include <random>

#include "platform/engine/PreferenceStore.h"

namespace Ravelo::Ads {

std::string NewGuid() {
    static std::mt19937_64 source{std::random_device{}()};
    static const char* Digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        out += Digits[source() % 16];
    }
    return out;
}

// The random key differs for each new object, so an unlock is found again in a later run only when
// the scene sets a fixed _hash.
RewardedConstraint::RewardedConstraint() : _hash(NewGuid()) {}

void RewardedConstraint::OnStarted() {
    _adWatched = Engine::Prefs().ReadInt(_hash, 0) != 0;
    if (_adWatched) _adWatchFinished.Invoke();
}

void RewardedConstraint::WatchAd() {
    auto* coordinator = _adInitializator.Get();
    if (!coordinator) return;
    // The advert may complete after this gate's scene is gone: then nothing is paid here.
    coordinator->ShowRewarded([gate = Engine::Ref<RewardedConstraint>(this)] {
        if (auto* g = gate.Get()) g->OnAdCompleted();
    });
}

void RewardedConstraint::OnAdCompleted() {
    _adWatchFinished.Invoke();
    WatchFinished();
}

void RewardedConstraint::WatchFinished() {
    _adWatched = true;
    Engine::Prefs().WriteInt(_hash, 1);
}

bool RewardedConstraint::GetValue() const { return Engine::Prefs().ReadInt(_hash, 0) != 0; }

}  // namespace Ravelo::Ads
