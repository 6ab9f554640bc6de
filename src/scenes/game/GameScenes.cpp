#include "scenes/play/GameScenes.h"

#include "flow/SceneEnum.h"
#include "content/Content.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/modes/DrivingControls.h"
#include "scenes/modes/PlayCameras.h"

namespace Ravelo::Scenes {

void RegisterGameScenes(Engine::Runtime& runtime, const Content& content) {
    RegisterCarTemplates(content.cars);
    runtime.RegisterScene(FirstScene, BuildLoadingScene);
    runtime.RegisterScene(ToText(SceneEnum::Garage), [&content](Engine::Scene& s) {
        BuildGarageScene(s, content);
        AddGarageMenuKeys(s);
    });
    runtime.RegisterScene(ToText(SceneEnum::City), [&content](Engine::Scene& s) {
        BuildCityScene(s, content);
        AddDrivingControls(s);
        AddPlayCameras(s);
    });
}

}  // namespace Ravelo::Scenes
