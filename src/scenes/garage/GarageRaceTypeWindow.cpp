// The race-type window, opened by the play button: the career (which opens the levels window),
// the challenges (the Challenges window: the daily level and the packs of levels) or free drive,
// which runs the once-per-player first free drive and then free drive itself, so it works on
// every visit (the second request of a press is ignored while the first switch is pending).
#include "flow/ExtendedButton.h"
#include "flow/SceneLoader.h"
#include "garage/ChallengesWindow.h"
#include "garage/OnlineMode.h"
#include "content/Content.h"
#include "garage/TypeOfRaceWindow.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

void BuildRaceTypeWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& challenges = BuildChallengesWindow(g);
    auto& window = MakeWindow(s, Objects::TypeOfRaceWindow, {390, 130, 500, 460}, "Choose a mode");
    auto& race = window.Add<Menu::TypeOfRaceWindow>();
    race._levelCount = g.content.LevelCount();

    auto& career = ColoredButton(s, &window, Objects::CareerButton, {440, 420, 400, 85}, "Career", Go,
                                 CallOn<&Menu::TypeOfRaceWindow::ShowLevelsWindow>(race), 34);
    race._levelsProgress = Text(s, &career, Objects::CareerProgress, {720, 428, 110, 70}, "", 26, Dark);

    auto& challengesButton = ColoredButton(s, &window, Objects::ChallengesButton, {440, 322, 400, 85}, "Challenges",
                                           ButtonFace, CallOn<&Menu::ChallengesWindow::EnablePopUp>(challenges), 34);
    challengesButton.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::TypeOfRaceWindow::DisablePopUp>(race));

    auto& freeDriveObject = ColoredButton<ExtendedButton>(s, &window, Objects::FreeDriveButton, {440, 224, 400, 85},
                                                          "Free drive", ButtonFace,
                                                          CallOn<&SceneLoader::FirstOnlineLoad>(g.loader), 34);
    auto& freeDrive = *freeDriveObject.Get<ExtendedButton>();
    freeDrive.onClick.AddListener(CallOn<&SceneLoader::LoadTraffic>(g.loader));
    freeDrive.DisableOnClick = true;  // the scene is on its way out
    // The free drive's badge lights up once the play button has opened the window.
    auto& badge = Image(s, &freeDriveObject, "OnlineBadge", {790, 253, 26, 26}, Online, "star-empty");
    auto& mode = freeDriveObject.Add<Menu::OnlineMode>();
    mode._imageToChange = badge;
    mode._unlockedImage = "circle";

    CloseButton(s, &window, Objects::RaceTypeClose, {540, 150, 200, 55}, "Back",
                CallOn<&Menu::TypeOfRaceWindow::DisablePopUp>(race), 26);
    g.playButton->Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::OnlineMode::ActivateOnline>(mode));
}

}  // namespace Ravelo::Scenes
