/*
 * Ties each coin to the store: the start step removes a coin stored as taken, and the player's
 * trigger writes the value that step looks for and raises the total.
 */
#include "controls/DestroyCoin.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Scene.h"
#include "state/PrefKeys.h"

namespace Ravelo::Controls {

void DestroyCoin::OnStarted() {
    CoinAnim = GetScene().FindByName(CoinIconName);
    // The coin's own transform turns if no child bears the name; of several, the last wins.
    spin = GetTransform();
    for (Engine::Transform* child : GetTransform().Children())
        if (child->Owner().Name() == SpinName) spin = *child;
    // The fallback key counts only where the coin's own key was never written.
    const int taken = State::Exists(State::CoinTaken, MoneyIndex) ? State::Read(State::CoinTaken, MoneyIndex)
                                                                  : State::Read(State::CoinTakenFallback, MoneyIndex);
    // An own key of 0 keeps the coin even if the fallback holds 1.
    if (taken == 1) GetScene().Destroy(Owner());
}

void DestroyCoin::OnFrame() {
    if (auto* t = spin.Get()) t->Rotate({0, DegreesPerFrame, 0});
}

void DestroyCoin::OnTriggerEntered(Engine::Collider& other) {
    if (!other.Owner().HasTag(PlayerTag)) return;
    Engine::AudioSource::PlayOnceAt(CoinSound, GetTransform().Position());
    GetScene().Destroy(Owner());
    // A missing icon or clip player skips just the animation; the pickup is still stored below.
    if (auto* icon = CoinAnim.Get()) {
        anim = icon->Get<Engine::ClipPlayer>();
        if (auto* player = anim.Get()) player->Play(CoinClip);
    }
    CoinStatus = 1;
    State::Write(State::CoinTaken, MoneyIndex, CoinStatus);
    State::Write(State::AllCoinCount, State::Read(State::AllCoinCount) + 1);
}

}  // namespace Ravelo::Controls
