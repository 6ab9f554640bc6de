#include "scenes/game/Registry.h"

#include "flow/SceneEnum.h"
#include "garage/CarCatalogue.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/play/CarTemplates.h"

namespace Ravelo::Scenes {

void RegisterGameScenes(Engine::Runtime& runtime) {
    RegisterCarTemplates(Menu::GameCatalogue());
    runtime.RegisterScene(FirstScene, BuildLoadingScene);
    runtime.RegisterScene(ToText(SceneEnum::Garage), BuildGarageScene);
    runtime.RegisterScene(ToText(SceneEnum::City), BuildCityScene);
}

}  // namespace Ravelo::Scenes
