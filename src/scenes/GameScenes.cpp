/*
 * Ties each scene's name to the function that builds it, once the car templates are registered
 * from the catalogue. The garage and the city are built first, then given their keys, driving
 * controls and cameras.
 */
#include "scenes/GameScenes.h"

#include "flow/SceneEnum.h"
#include "garage/CarCatalogue.h"
#include "scenes/CarTemplates.h"
#include "scenes/DrivingControls.h"
#include "scenes/PlayCameras.h"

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
