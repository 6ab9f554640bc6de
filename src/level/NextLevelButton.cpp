/*
 * Adds one to the stored level, saturating so that the largest int stays put instead of
 * overflowing into a negative level.
 */
#include "level/NextLevelButton.h"

#include "platform/engine/Math.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/kit/LevelResult.h"
#include "state/PrefKeys.h"

namespace Ravelo::Game {

void NextLevelButton::IncreaseLevelIndex() {
    const std::string key = Kit::Play().level;
    Engine::Prefs().WriteInt(key,
                             Engine::SaturatingAdd(Engine::Prefs().ReadInt(key, State::NextLevelButtonLevelDefault), 1));
}

}  // namespace Ravelo::Game
