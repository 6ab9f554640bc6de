/*
 * Turns requests into a mode preference and a scene switch. Career and free drive both switch to
 * City; the mode text written just before tells them apart. The first-free-drive flag is read at
 * start, kept in memory and written back on destruction.
 */
#include "flow/SceneLoader.h"

#include "flow/SceneEnum.h"
#include "flow/SceneEvents.h"
#include "flow/SceneTransition.h"
#include "platform/engine/Math.h"

namespace Ravelo::Scenes {

void SceneLoader::OnStarted() {
    _initialized = true;
    _firstOnline = State::Read(State::FirstOnline) != 0;
    SceneEvents::OnLoadGarage.Subscribe<&SceneLoader::LoadGarage>(this);
    SceneEvents::OnLoadLevels.Subscribe<&SceneLoader::LoadLevels>(this);
    // Bound to LoadTraffic, since LoadCity alone would leave the previous mode text in place.
    SceneEvents::OnLoadCity.Subscribe<&SceneLoader::LoadTraffic>(this);
}

void SceneLoader::OnDestroyed() {
    // Written on every destruction, changed or not; a loader that never started has not read the
    // flag and would wipe it.
    if (_initialized) State::Write(State::FirstOnline, _firstOnline ? 1 : 0);
    SceneEvents::OnLoadGarage.Unsubscribe<&SceneLoader::LoadGarage>(this);
    SceneEvents::OnLoadLevels.Unsubscribe<&SceneLoader::LoadLevels>(this);
    SceneEvents::OnLoadCity.Unsubscribe<&SceneLoader::LoadTraffic>(this);
}

void SceneLoader::LoadLevels() {
    Engine::Prefs().WriteText(_modePrefName, ToText(SceneEnum::Levels));
    LoadCity();
}

void SceneLoader::LoadTraffic() {
    Engine::Prefs().WriteText(_modePrefName, ToText(SceneEnum::City));
    LoadCity();
}

void SceneLoader::LoadCity() { SceneTransition::SwitchScene(SceneEnum::City); }

void SceneLoader::FirstOnlineLoad() {
    // Before the start the flag is still its default false, which would wrongly pass for a player
    // without a first free drive.
    if (!_initialized || _firstOnline) return;
    _firstOnline = true;
    Engine::Prefs().WriteText(_modePrefName, ToText(SceneEnum::City));
    LoadCity();
}

void SceneLoader::LoadGarage() {
    SceneTransition::SwitchScene(SceneEnum::Garage);
    const std::int32_t returns = Engine::Prefs().ReadInt(_firstLaunchPref, State::IsFirstLaunch.fallback);
    // Saturating, so a count at the largest value stays there instead of overflowing.
    Engine::Prefs().WriteInt(_firstLaunchPref, Engine::SaturatingAdd(returns, 1));
}

Engine::Routine SceneLoader::LoadGarageAfterTime(int time) {
    co_await Engine::GameSeconds(time);
    SceneTransition::SwitchScene(SceneEnum::Garage);
}

}  // namespace Ravelo::Scenes
