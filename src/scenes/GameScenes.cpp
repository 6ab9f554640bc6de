#include "scenes/GameScenes.h"

#include "flow/SceneEnum.h"

namespace Ravelo::Scenes {

void RegisterGameScenes(Engine::Runtime& runtime) {
    runtime.RegisterScene(FirstScene, BuildLoadingScene);
    runtime.RegisterScene(ToText(SceneEnum::Garage), BuildGarageScene);
    runtime.RegisterScene(ToText(SceneEnum::City), BuildCityScene);
}

}  // namespace Ravelo::Scenes
