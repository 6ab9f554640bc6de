#pragma once
// The garage's builders: one per part of the scene, each in its own file (Garage<Part>.cpp).
// BuildGarageScene (GarageScene.cpp) calls them in the order below; windows come last so that
// they lie on top of the bars. A builder reads what the builders before it made from
// GarageParts and fills in what it makes for those after it (each field says who fills it).
// A new bar, window or panel is one more builder: a file, a line here and a call.
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Ravelo {
struct Content;
}
namespace Rig {
class FreeLookRig;
}
namespace Ravelo::Controls {
class CameraDrag;
class CameraMove;
class MenuCameraMovement;
}  // namespace Ravelo::Controls
namespace Ravelo::Menu {
struct CarCatalogue;
class CarSelection;
class ChallengesWindow;
class Lock;
}  // namespace Ravelo::Menu

namespace Ravelo::Scenes {

class MainMenu;
class SceneLoader;

// The scene "Garage", built from the content.
void BuildGarageScene(Engine::Scene& scene, const Content& content);

// What the garage's builders share while the scene is built; it does not outlive the build.
struct GarageParts {
    Engine::Scene& scene;
    Engine::SceneObject& transition;  // the scene transition's object (SceneKit::MakeTransition)
    const Content& content;
    const Menu::CarCatalogue& catalogue;  // content.cars
    SceneLoader& loader;
    MainMenu& menu;

    Engine::Transform* stand = nullptr;          // BuildShowroom: the turntable that carries the cars
    Engine::SceneObject* rim = nullptr;          // BuildShowroom: the rim display
    Engine::Camera* spareCamera = nullptr;       // BuildCameras: the menus' stand-by camera
    Controls::CameraMove* views = nullptr;       // BuildCameras: steps through the three views
    Rig::FreeLookRig* orbitRig = nullptr;        // BuildCameras: the three views' distances to the car
    Controls::CameraDrag* sideDrag = nullptr;
    Controls::MenuCameraMovement* detailTurn = nullptr;
    Menu::CarSelection* selection = nullptr;     // BuildStandControls
    Menu::Lock* lock = nullptr;                  // BuildStandControls: the overlay over a car not owned
    Engine::SceneObject* buttonBar = nullptr;    // BuildButtonBar: the bar along the bottom
    Engine::SceneObject* buyButton = nullptr;    // BuildButtonBar: shown while the car is not owned
    Engine::SceneObject* playButton = nullptr;   // BuildButtonBar
    Engine::SceneObject* topBar = nullptr;       // BuildTopBar
    Engine::SceneObject* rateUsButton = nullptr; // BuildTopBar: opens the rating popup
    Engine::SceneObject* settingsButton = nullptr;  // BuildTopBar: opens the settings window
    Engine::SceneObject* exitButton = nullptr;   // BuildTopBar: opens the quit window
};

// The room, the turntable and the rim display from assets/garage.json; the turntable turns.
void BuildShowroom(GarageParts& g);
// The three views the bottom bar steps through, the stand-by camera and the rim's finger spin.
void BuildCameras(GarageParts& g);
// The car on the stand: its stats panels, the lock overlay, the selection and its arrows.
void BuildStandControls(GarageParts& g);
// Paint, the view arrows, buy and play.
void BuildButtonBar(GarageParts& g);
// The wallet, the players online, settings, rating, more games and exit.
void BuildTopBar(GarageParts& g);

// The windows, hidden until their buttons open them.
void BuildPaintCanvas(GarageParts& g);
// The race-type window builds the Challenges window its third choice opens.
void BuildRaceTypeWindow(GarageParts& g);
Menu::ChallengesWindow& BuildChallengesWindow(GarageParts& g);
void BuildLevelsWindow(GarageParts& g);
void BuildPurchaseWindow(GarageParts& g);
void BuildRatingWindow(GarageParts& g);
void BuildSettingsWindow(GarageParts& g);
// The sound-and-picture and the keys windows, opened from the settings window's buttons.
void BuildPlayerSettingsWindows(GarageParts& g, Engine::SceneObject& soundPicture, Engine::SceneObject& keys);
// Exit's question.
void BuildQuitWindow(GarageParts& g);
// The notice for an address no browser opened; above everything, as it comes and goes by itself.
void BuildLinkNotice(GarageParts& g);

// Adverts and rewards (GarageAds.cpp): the timed ad break and its warning, the reward countdown
// with its collect button, and the rewarded gates beside Buy and in the offer and special panels.
// Their gates' keys are fixed, so an unlock holds across launches.
inline constexpr const char* BuyGateHash = "5c1e9a3b-7d42-4f0e-8b6a-2e9d4c7f1a03";
inline constexpr const char* OfferGateHash = "a8f3d2c1-4b6e-4a9f-9c2d-7e1b5f8a0c64";
inline constexpr const char* SpecialGateHash = "e2b7c9d4-1f3a-4c8e-a6d5-9b0f3e2c7a18";
inline constexpr int RewardDollars = 500;
void BuildAdBreak(GarageParts& g);
void BuildRewardCountdown(GarageParts& g);
void BuildRewardedGates(GarageParts& g);
// The car's figures measured from its physics, over the right-hand column, and their button.
void BuildDetails(GarageParts& g);

}  // namespace Ravelo::Scenes
