/*
 * Writes the chosen layout's enum value to the preference store as an integer.
 */
#include "controls/CustomInputSystem.h"

#include "platform/engine/PreferenceStore.h"

namespace Ravelo::Controls {

void CustomInputSystem::OnCreated() {
    Engine::Prefs().WriteInt(_controllTypePrefName, static_cast<std::int32_t>(_controllType));
}

}  // namespace Ravelo::Controls
