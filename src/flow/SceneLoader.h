#pragma once
// The scene router: writes the mode the play scene must set up, counts returns to the garage and
// asks the scene transition for the next scene. Its requests arrive from buttons and from
// SceneEvents while it is live (from its start to its destruction).
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "state/PrefKeys.h"

namespace Ravelo::Scenes {

class SceneLoader : public Engine::Component {
public:
    static constexpr std::string_view FirstOnlineKey = State::FirstOnline.name;

    // Career: mode "Levels", then the play scene.
    void LoadLevels();
    // Free drive: mode "City", then the play scene.
    void LoadTraffic();
    // Free drive once per player: does nothing before this loader has started or once the
    // first free drive was entered here (the flag is saved when this loader is destroyed).
    void FirstOnlineLoad();
    // The garage; also counts the return under the first-launch key.
    void LoadGarage();
    // A routine, not yet running, that waits time seconds of game time and then switches to the
    // garage. It holds nothing of the loader; the caller starts it on its own object.
    static Engine::Routine LoadGarageAfterTime(int time);

    void SetModePrefName(std::string key) { _modePrefName = std::move(key); }
    void SetFirstLaunchPref(std::string key) { _firstLaunchPref = std::move(key); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void LoadCity();

    std::string _modePrefName{State::CurrentScene.name};
    std::string _firstLaunchPref{State::IsFirstLaunch.name};
    bool _firstOnline = false;
    bool _initialized = false;
};

}  // namespace Ravelo::Scenes
