// The garage: a showroom with the catalogue's cars on a turntable, the player's dollars and the
// controls around the stand, and the windows that open from them (race type, career levels,
// purchase, paint, rating, settings). Each part has its builder (scenes/garage/GarageBuilders.h).
#include "flow/MainMenu.h"
#include "content/Content.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

void BuildGarageScene(Engine::Scene& scene, const Content& content) {
    GarageParts g{scene, SceneKit::MakeTransition(scene, true, true), content, content.cars,
                  SceneKit::MakeSceneLoader(scene), scene.CreateObject("MainMenu").Add<MainMenu>()};

    BuildShowroom(g);
    BuildCameras(g);
    BuildStandControls(g);
    BuildButtonBar(g);
    BuildTopBar(g);
    BuildAdBreak(g);
    BuildRewardCountdown(g);
    BuildRewardedGates(g);
    BuildDetails(g);

    BuildPaintCanvas(g);
    BuildRaceTypeWindow(g);
    BuildLevelsWindow(g);
    BuildPurchaseWindow(g);
    BuildRatingWindow(g);
    BuildSettingsWindow(g);
    BuildQuitWindow(g);
    BuildLinkNotice(g);
}

}  // namespace Ravelo::Scenes
