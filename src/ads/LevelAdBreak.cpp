#include "ads/LevelAdBreak.h"

#include "level/GameUIEvents.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "state/PrefKeys.h"

namespace Ravelo::Ads {

void LevelAdBreak::OnFrame() {
    if (!_level) {
        _level = GetScene().FindFirst<Kit::ParkingLevel>();
        _counted = false;
        if (!_level) return;
    }
    if (_counted || _level->State() != Kit::ParkingLevel::Outcome::Finished) return;
    _counted = true;
    ++s_finished;
    // The new player's count, which keeps interstitials away for the first few levels.
    State::Write(State::FinishedLevels, Engine::SaturatingAdd(State::Read(State::FinishedLevels), 1));
    if (_everyFinishedLevels > 0 && s_finished % _everyFinishedLevels == 0) Game::GameUIEvents::SendShowAdBrake();
}

}  // namespace Ravelo::Ads
