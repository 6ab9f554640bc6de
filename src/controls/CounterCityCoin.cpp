/*
 * Writes the stored coin total into the label at start and again on each frame while its key
 * exists, so a pickup shows up without any event between coin and counter.
 */
#include "controls/CounterCityCoin.h"

#include "state/PrefKeys.h"

namespace Ravelo::Controls {

std::string CounterCityCoin::Text(int collected, int all) {
    return std::to_string(collected) + "/" + std::to_string(all);
}

void CounterCityCoin::Show(int collected) {
    if (auto* label = ScoreCoinCityText.Get()) label->text = Text(collected, AllCoins);
}

void CounterCityCoin::OnStarted() { Show(State::Read(State::AllCoinCount)); }

// Without the key the label keeps what it shows.
void CounterCityCoin::OnFrame() {
    if (State::Exists(State::AllCoinCount)) Show(State::Read(State::AllCoinCount));
}

}  // namespace Ravelo::Controls
