#include "platform/kit/FirstRun.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

bool FirstRun::Apply() {
    auto& p = Engine::Prefs();
    if (p.Exists(DoneKey)) return false;
    p.WriteInt(AmbientSoundKey, SettingOn);
    p.WriteInt(DoneKey, 1);
    return true;
}

void FirstRun::OnCreated() { Apply(); }

}  // namespace Kit
