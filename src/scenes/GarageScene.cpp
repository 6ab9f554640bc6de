// The garage's first form: its title and the route's buttons. The career button asks the router
// through the scene channel, as the levels window's level buttons do; the free-drive button runs
// the once-per-player first free drive and then free drive itself, so it works on every visit
// (the second request of a press is ignored while the first switch is pending).
#include "flow/ExtendedButton.h"
#include "flow/MainMenu.h"
#include "flow/SceneEvents.h"
#include "flow/SceneLoader.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"

namespace Ravelo::Scenes {

void BuildGarageScene(Engine::Scene& scene) {
    using namespace SceneKit;
    MakeLabel(scene, nullptr, Objects::Title, TitleRect, "Garage", 48);

    MakeTransition(scene);
    auto& loader = MakeSceneLoader(scene);
    auto& menu = scene.CreateObject("MainMenu").Add<MainMenu>();

    auto& bar = MakePanel(scene, nullptr, Objects::ButtonBar, ButtonBarRect, Bar);
    // Locked after a press: the scene is on its way out.
    auto& career = MakeButton<ExtendedButton>(scene, &bar, Objects::CareerButton, BottomButtonRect(0, 2), "Career",
                                              [] { SceneEvents::SendLoadLevels(); });
    career.DisableOnClick = true;
    auto& freeDrive = MakeButton<ExtendedButton>(scene, &bar, Objects::FreeDriveButton, BottomButtonRect(1, 2),
                                                 "Free drive", CallOn<&SceneLoader::FirstOnlineLoad>(loader));
    freeDrive.onClick.AddListener(CallOn<&SceneLoader::LoadTraffic>(loader));
    freeDrive.DisableOnClick = true;

    MakeButton(scene, nullptr, Objects::ExitButton, {1100, 640, 160, 60}, "Exit", CallOn<&MainMenu::Exit>(menu));
}

}  // namespace Ravelo::Scenes
