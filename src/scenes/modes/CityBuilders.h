#pragma once
// The play scene's builders: one per part, each beside the others of its kind (CityScene.cpp,
// DrivingControls.cpp, PlayCameras.cpp, PlayFeel.cpp, CityAds.cpp, WayHint.cpp). BuildCityScene calls them in
// the order below, which is the order the scene's objects are made in. A builder reads what the
// builders before it made from CityParts and fills in what it makes for those after it (each field
// says who fills it); nothing is looked up by name once it is built. A new part of the play scene
// is one more builder: a function, a line here and a call.
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/LevelWindows.h"
#include "content/Content.h"
#include "scenes/freedrive/FreeDrive.h"

namespace Kit {
class CameraCycler;
}
namespace Ravelo::Controls {
class InputSystem;
class Timer;
}  // namespace Ravelo::Controls
namespace Ravelo::Game {
class InstantiateCar;
class ModeSetter;
}  // namespace Ravelo::Game

namespace Ravelo::Scenes {

class SceneLoader;

class KeptCity;

// The play scene "City", built from the content; with a kept city, the city's world is taken
// from it (and given back when the scene unloads) instead of built.
void BuildCityScene(Engine::Scene& scene, const Content& content, KeptCity* city = nullptr);

// What the play scene's builders share while the scene is built; it does not outlive the build.
struct CityParts {
    Engine::Scene& scene;
    const Content& content;
    const CityData& city;  // content.city
    SceneLoader& loader;
    Game::ModeSetter& modes;  // shows the career or free drive; its lists are filled by BuildCareer

    Game::InstantiateCar* spawner = nullptr;    // BuildSpawner: makes the stored car at the mode's spawn point
    FreeDriveParts freeDrive = {};              // BuildFreeDriveMode
    Engine::SceneObject* career = nullptr;      // BuildCareer: the career's objects, shown in the career only
    Kit::LevelWindowParts windows = {};         // BuildCareer: the kit's finish, failed and pause windows
    Engine::SceneObject* hud = nullptr;         // BuildCareerHud: the career's row at the top
    Engine::SceneObject* clockLabel = nullptr;  // BuildCareerHud: the elapsed time
    Engine::SceneObject* timeLeftLabel = nullptr;  // BuildCareerHud
    Controls::Timer* clock = nullptr;           // BuildCareerHud: counts the elapsed time
    Engine::SceneObject* mainCamera = nullptr;  // BuildCameras: the chase camera
    Engine::SceneObject* bumperCamera = nullptr;  // BuildCameras
    Engine::SceneObject* topCamera = nullptr;   // BuildCameras
    Controls::InputSystem* bridge = nullptr;    // BuildInputBridge
    Kit::CameraCycler* cycler = nullptr;        // BuildInputBridge: the one camera counter, C key and Cam button
    bool onScreen = false;                      // BuildInputBridge: the stored layout drives on screen
    Engine::SceneObject* arrowKeys = nullptr;   // BuildInputBridge: the on-screen arrows
    Engine::SceneObject* cameraButton = nullptr;  // BuildCameraButton
    Engine::SceneObject* pauseButton = nullptr;   // BuildLeaveWindow
    Engine::SceneObject* buttonBar = nullptr;     // BuildGarageButton: the way back, between the controls
    Engine::SceneObject* speedometer = nullptr;   // BuildPlayFeel
    Engine::SceneObject* sensorsPanel = nullptr;  // BuildParkingAids: the sensors' bars beside the speedometer
    Engine::SceneObject* wheelControls = nullptr;  // BuildWheelControls: the steering-wheel layout
    // The levels played: the career's, or a pack's (the Challenges window's choice), whose keys
    // are its own (Kit::Play()).
    const std::vector<Kit::LevelData>* levels = nullptr;
    bool pack = false;
    bool daily = false;  // the pack is the daily level
};

// CityScene.cpp: the mode's car, both modes and the controls around them.
void BuildSpawner(CityParts& c);
void BuildFreeDriveMode(CityParts& c);
// The levels, each hidden until the level set-up shows the stored one, and the kit's result
// windows with the game's components on them.
void BuildCareer(CityParts& c);
// WayHint.cpp: the career's hint button (and H key), its message and the finish window's note.
void BuildWayHint(CityParts& c);
// CityAds.cpp: the career's ad break.
void BuildCityAdBreak(CityParts& c);
void BuildCareerHud(CityParts& c);
// The chase camera (the scene's main camera, with the picture settings' effects), the bumper and
// the top view; the camera counter shows one at a time.
void BuildCameras(CityParts& c);
// The input bridge with its control scheme, the on-screen arrows and the camera counter.
void BuildInputBridge(CityParts& c);
void BuildCameraButton(CityParts& c);
// The pause button and the leave window.
void BuildLeaveWindow(CityParts& c);
// The ambient sound and the picture and sound settings.
void BuildSettings(CityParts& c);
void BuildGarageButton(CityParts& c);
// PlayFeel.cpp: the pause hold, a touch's sparks and shake, the career-complete window, the
// HUD's captions and the speedometer.
void BuildPlayFeel(CityParts& c);
// ParkingAids.cpp: the sensors' bars and beeps, the reversing guide lines and the result view.
void BuildParkingAids(CityParts& c);
// The city's world (CityWorld.h) comes here, after the play scene's own objects.
// DrivingControls.cpp: the steering-wheel layout, and the first level's hint, the arrow towards
// a bay off the screen and the pad's rumble.
void BuildWheelControls(CityParts& c);
void BuildDrivingHelp(CityParts& c);
// PlayCameras.cpp: the rear-view mirror, and the HUD the top view keeps clear of.
void BuildRearMirror(CityParts& c);

}  // namespace Ravelo::Scenes
