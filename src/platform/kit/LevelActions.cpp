/*
 * Stores the next level index and reloads scenes; continuing ends in the retry path, which resets
 * the time scale.
 */
#include "platform/kit/LevelActions.h"

#include "platform/engine/Math.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/kit/LevelResult.h"

namespace Kit {

void ContinueCareer() {
    auto& p = Engine::Prefs();
    // Saturates at the int maximum, and is stored before the scene loads again.
    p.WriteInt(Play().level, Engine::SaturatingAdd(Play().Level(), 1));
    RetryLevel();
}

void RetryLevel() {
    Engine::Time::SetScale(1);
    auto& rt = Engine::Runtime::Get();
    rt.LoadNow(rt.ActiveSceneName());
}

void ExitToGarage() {
    Engine::Time::SetScale(1);
    Engine::Runtime::Get().LoadNow(GarageScene);
}

}  // namespace Kit
