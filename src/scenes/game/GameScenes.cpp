#include "scenes/play/GameScenes.h"

#include "flow/SceneEnum.h"
#include "garage/CarCatalogue.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/modes/DrivingControls.h"
#include "scenes/modes/PlayCameras.h"

namespace Ravelo::Scenes {

void RegisterGameScenes(Engine::Runtime& runtime) {
    RegisterCarTemplates(Menu::GameCatalogue());
    runtime.RegisterScene(FirstScene, BuildLoadingScene);
    runtime.RegisterScene(ToText(SceneEnum::Garage), [](Engine::Scene& s) {
        BuildGarageScene(s);
        AddGarageMenuKeys(s);
    });
    runtime.RegisterScene(ToText(SceneEnum::City), [](Engine::Scene& s) {
        BuildCityScene(s);
        AddDrivingControls(s);
        AddPlayCameras(s);
    });
}

}  // namespace Ravelo::Scenes
