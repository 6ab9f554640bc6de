/*
 * Polls the level on every frame and latches its first Finished frame, so that one finish raises
 * the shared count by exactly one.
 */
#include "ads/LevelAdBreak.h"

#include "level/GameUIEvents.h"
#include "platform/engine/Scene.h"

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
    // With 3, finishes 3, 6 and 9 send it; zero or less sends none and keeps the modulo from
    // dividing by zero.
    if (_everyFinishedLevels > 0 && s_finished % _everyFinishedLevels == 0) Game::GameUIEvents::SendShowAdBrake();
}

}  // namespace Ravelo::Ads
