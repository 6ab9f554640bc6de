#include "platform/kit/FirstRun.h"

#include "platform/engine/Input.h"
#include "platform/engine/PreferenceStore.h"

namespace Kit {

bool FirstRun::Apply() {
    auto& p = Engine::Prefs();
    if (p.Exists(DoneKey)) return false;
    p.WriteInt(AmbientSoundKey, SettingOn);
    // A layout chosen before (the store set up by hand) stays.
    if (!Engine::Input::HasTouchScreen() && !p.Exists(ControlTypeKey)) p.WriteInt(ControlTypeKey, KeyboardLayout);
    p.WriteInt(DoneKey, 1);
    return true;
}

void FirstRun::OnCreated() { Apply(); }

}  // namespace Kit
