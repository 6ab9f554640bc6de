#include "scenes/GameScenes.h"

#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Scenes {

// A placeholder loading scene until the game's scenes are assembled here.
void RegisterGameScenes(Engine::Runtime& runtime) {
    runtime.RegisterScene(FirstScene, [](Engine::Scene& s) {
        auto& title = s.CreateObject("Title");
        title.Add<Engine::UiRect>(Engine::Rect{340, 400, 600, 120});
        title.Add<Engine::UiText>("Ravelo Parking");
    });
}

}  // namespace Ravelo::Scenes
