/*
 * Keeps the shown car's index in the preferences, with 0 as the fallback.
 */
#include "platform/kit/CarSelect.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

void CarSelect::Step(int shownIndex) { Engine::Prefs().WriteInt(CarIdKey, shownIndex); }
int CarSelect::Current() { return Engine::Prefs().ReadInt(CarIdKey, 0); }

}  // namespace Kit
