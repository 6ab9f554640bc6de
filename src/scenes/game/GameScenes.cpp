#include "scenes/game/Registry.h"

#include "flow/SceneEnum.h"
#include "content/Content.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/play/CarTemplates.h"

namespace Ravelo::Scenes {

void RegisterGameScenes(Engine::Runtime& runtime, const Content& content) {
    RegisterCarTemplates(content.cars);
    runtime.RegisterScene(FirstScene, BuildLoadingScene);
    runtime.RegisterScene(ToText(SceneEnum::Garage), [&content](Engine::Scene& s) { BuildGarageScene(s, content); });
    runtime.RegisterScene(ToText(SceneEnum::City), [&content](Engine::Scene& s) { BuildCityScene(s, content); });
}

}  // namespace Ravelo::Scenes
