// The play scene's first form: the way back to the garage. The play content (mode set-up, car,
// controls, level windows) joins it.
#include "flow/ExtendedButton.h"
#include "flow/SceneLoader.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"

namespace Ravelo::Scenes {

void BuildCityScene(Engine::Scene& scene) {
    using namespace SceneKit;
    MakeTransition(scene);
    auto& loader = MakeSceneLoader(scene);

    auto& bar = MakePanel(scene, nullptr, Objects::ButtonBar, ButtonBarRect, Bar);
    auto& garage = MakeButton<ExtendedButton>(scene, &bar, Objects::GarageButton, BottomButtonRect(0, 1), "Garage",
                                              CallOn<&SceneLoader::LoadGarage>(loader));
    garage.DisableOnClick = true;
}

}  // namespace Ravelo::Scenes
