// The play scene "City". The mode setter comes first, so that it hides the career (and with it
// the level set-up) before those objects are created in free drive. The input bridge and the
// chase cameras find the car at the end of the first frame, after the spawner's start made it.
#include "controls/CameraSwitch.h"
#include "controls/HoldButton.h"
#include "controls/InputSystem.h"
#include "controls/LevelHud.h"
#include "scenes/modes/CityAds.h"
#include "controls/SettingsLoader.h"
#include "controls/SmoothFollow.h"
#include "controls/Timer.h"
#include "flow/ExtendedButton.h"
#include "flow/SceneLoader.h"
#include "level/FailedLevelStatsPopUp.h"
#include "level/FinishedLevelStatsPopUp.h"
#include "level/InstantiateCar.h"
#include "level/LeaveCancelButton.h"
#include "level/LeaveLevelPopup.h"
#include "level/LevelStatusPopUp.h"
#include "level/LevelsSetup.h"
#include "level/ModeSetter.h"
#include "level/PauseButton.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/kit/CameraCycler.h"
#include "platform/kit/LevelWindows.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"
#include "scenes/modes/CareerLevels.h"
#include "scenes/city/CityLoader.h"
#include "scenes/play/CityObjects.h"
#include "scenes/city/CityWorld.h"
#include "scenes/modes/FreeDrive.h"
#include "scenes/play/GameScenes.h"
#include "scenes/modes/PlayCameras.h"
#include "scenes/modes/PlayFeel.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;
using Controls::CameraSwitch;
using Controls::HoldButton;
using Controls::InputSystem;
using Controls::LevelHud;
using Controls::SettingsLoader;
using Controls::SmoothFollow;
using Controls::Timer;

constexpr float ControlSize = 130;
constexpr Engine::Rect GarageButtonRect{560, 20, 160, 56};
// Windows lie over the HUD and the driving controls.
constexpr int WindowLayer = 10;

// The rows of the kit's failed window (its time and touches labels), canvas units.
constexpr float FailedRowX = 425, FailedTimeRowY = 280, FailedTouchRowY = 340, FailedRowHeight = 40;

void RaiseLayer(Engine::SceneObject& obj, int layer) {
    if (auto* rect = obj.Get<Engine::UiRect>()) rect->layer = layer;
    for (auto* child : obj.GetTransform().Children()) RaiseLayer(child->Owner(), layer);
}

// A control that acts while held: press and release call the bridge.
HoldButton& MakeHoldControl(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, Engine::Rect rect,
                            const char* label) {
    auto& button = MakeButton(scene, &parent, name, rect, label);
    // A little see-through, as controls over the road are.
    button.Owner().Get<Engine::UiImage>()->color.a = 0.85f;
    return button.Owner().Add<HoldButton>();
}

// The on-screen arrow layout: left and right at the left edge, handbrake, brake (reverse) and gas
// at the right. The bridge shows it when the stored control type asks for arrows.
Engine::SceneObject& MakeArrowKeys(Engine::Scene& scene, InputSystem& bridge) {
    auto& group = scene.CreateObject(Objects::ArrowKeys);
    const float y = 30;
    auto& left = MakeHoldControl(scene, group, Objects::LeftButton, {30, y, ControlSize, ControlSize}, "<");
    left.onPress.AddListener(CallOn<&InputSystem::Steer>(bridge, false));
    left.onRelease.AddListener(CallOn<&InputSystem::SteerRelease>(bridge));
    auto& right = MakeHoldControl(scene, group, Objects::RightButton, {180, y, ControlSize, ControlSize}, ">");
    right.onPress.AddListener(CallOn<&InputSystem::Steer>(bridge, true));
    right.onRelease.AddListener(CallOn<&InputSystem::SteerRelease>(bridge));
    // The steering glyphs as big as a thumb.
    for (HoldButton* arrow : {&left, &right}) arrow->Owner().GetInTree<Engine::UiText>()->size = 56;

    auto& handbrake =
        MakeHoldControl(scene, group, Objects::HandbrakeButton, {820, y, ControlSize, ControlSize}, "Hand");
    handbrake.onPress.AddListener(CallOn<&InputSystem::Brake>(bridge, true));
    handbrake.onRelease.AddListener(CallOn<&InputSystem::Brake>(bridge, false));
    auto& brake = MakeHoldControl(scene, group, Objects::BrakeButton, {970, y, ControlSize, ControlSize}, "Brake");
    brake.onPress.AddListener(CallOn<&InputSystem::ThrottleBackwards>(bridge));
    brake.onRelease.AddListener(CallOn<&InputSystem::ThrottleRelease>(bridge));
    auto& gas = MakeHoldControl(scene, group, Objects::GasButton, {1120, y, ControlSize, 180}, "Gas");
    gas.onPress.AddListener(CallOn<&InputSystem::ThrottleForward>(bridge));
    gas.onRelease.AddListener(CallOn<&InputSystem::ThrottleRelease>(bridge));
    return group;
}

// A camera that follows the car; the chase camera is the scene's main camera.
Engine::SceneObject& MakeFollowCamera(Engine::Scene& scene, const char* name, float distance, float height,
                                      Engine::Vec3 pivot) {
    auto& obj = scene.CreateObject(name);
    obj.GetTransform().SetPosition({0, 6, -12});
    obj.Add<Engine::Camera>();
    auto& follow = obj.Add<SmoothFollow>();
    follow._distance = distance;
    follow._height = height;
    follow._offset = pivot;
    return obj;
}

// The kit's finish and failed windows, with the game's components: the failed window blames the
// clock or the touches and shows the best time, on the labels and frames the kit gives it.
void MakeResultWindows(Engine::Scene& scene, Engine::SceneObject& parent) {
    auto windows = Kit::BuildLevelWindows(scene, &parent);
    windows.finish->Add<Game::FinishedLevelStatsPopUp>();
    auto& failed = *windows.failed;
    auto label = [&](const char* name) -> Engine::UiText* {
        auto* o = scene.FindAnyByName(name);
        return o ? o->Get<Engine::UiText>() : nullptr;
    };
    // A bar at the left end of a row: drawn over the window, it must leave the row's text clear.
    auto frame = [&](const char* name, float rowY) {
        auto& o = MakePanel(scene, &failed, name, {FailedRowX, rowY, 10, FailedRowHeight}, Engine::Color{1, 1, 1, 0.3f});
        return o.Get<Engine::UiImage>();
    };
    auto& stats = failed.Add<Game::FailedLevelStatsPopUp>();
    stats._timeText = label(Objects::FailedTimeLabel);
    stats._timeCaption = label(Objects::FailedTimeCaption);
    stats._timeRelatedText = {label(Objects::FailedTimeLabel), label(Objects::FailedTimeCaption),
                              label(Objects::FailedCauseLabel)};
    stats._timeFrame = frame(Objects::FailedTimeFrame, FailedTimeRowY);
    stats._touchText = label(Kit::WindowNames::FailedTouches);
    stats._touchRelatedText = {label(Objects::FailedTouchesCaption), label(Kit::WindowNames::FailedTouches)};
    stats._touchFrame = frame(Objects::FailedTouchFrame, FailedTouchRowY);
    RaiseLayer(failed, failed.Get<Engine::UiRect>()->layer);
}

}  // namespace

void BuildCityScene(Engine::Scene& scene) {
    // The HUD fills the top row, where the banner would go.
    MakeTransition(scene, false, true);
    auto& loader = MakeSceneLoader(scene);
    auto& modes = scene.CreateObject(Objects::ModeSetter).Add<Game::ModeSetter>();

    const CityData& city = GameCity();

    // Free drive: its spawn point.
    auto& freeSpawn = scene.CreateObject(Objects::FreeDriveSpawn);
    freeSpawn.GetTransform().SetPosition({city.spawn.position.x, SpawnHeight, city.spawn.position.y});
    freeSpawn.GetTransform().SetEulerAngles({0, city.spawn.heading, 0});
    auto& spawner = scene.CreateObject(Objects::CarSpawner).Add<Game::InstantiateCar>();
    spawner.spawnTransform = freeSpawn.GetTransform();
    // Free drive's objects come after the spawner (FreeDrive.cpp); the props and the death zones
    // serve both modes.
    const FreeDriveParts freeDrive = BuildFreeDrive(scene, city);

    // The career: the ten levels, each hidden until the level set-up shows the stored one, the
    // kit's result windows and the HUD.
    auto& career = scene.CreateObject(Objects::Career);
    auto& levels = scene.CreateObject(Objects::LevelContainer, &career);
    BuildCareerLevels(scene, levels);
    levels.Add<Game::LevelsSetup>()._instantiateCarScript = spawner;
    MakeResultWindows(scene, career);
    BuildCityAdBreak(scene, career);

    auto& hud = scene.CreateObject(Objects::Hud, &career);
    hud.Add<Game::LevelStatusPopUp>();
    auto& levelHud = hud.Add<LevelHud>();
    // A dark band under the row, so it reads over the sky and the buildings alike; the clocks'
    // captions sit in its upper part.
    auto& band = MakePanel(scene, &hud, "HudBand", {10, 614, 1050, 96}, Engine::Color{0, 0, 0, 0.35f});
    band.Get<Engine::UiImage>()->sprite = "rounded";
    levelHud.levelLabel = MakeLabel(scene, &hud, Objects::LevelLabel, {20, 625, 240, 50}, "", 30).Get<Engine::UiText>();
    auto& clock = MakeLabel(scene, &hud, Objects::ClockLabel, {270, 625, 300, 50}, "", 30);
    auto& timer = clock.Add<Timer>();
    timer.timerLabel = clock.Get<Engine::UiText>();
    levelHud.timeLeftLabel =
        MakeLabel(scene, &hud, Objects::TimeLeftLabel, {580, 625, 200, 50}, "", 30).Get<Engine::UiText>();
    levelHud.touchesLabel =
        MakeLabel(scene, &hud, Objects::TouchesLabel, {790, 625, 260, 50}, "", 30).Get<Engine::UiText>();

    modes._levelsAssets = {career};
    modes._freemodeAssets = {*freeDrive.root};

    // The cameras: the chase camera carries the picture settings; the other two see from the
    // driver's seat and from above.
    auto& main = MakeFollowCamera(scene, Objects::MainCamera, 10, 5, {0, 1, 0});
    main.SetTag(SettingsLoader::MainCameraTag);
    main.Add<Rig::SunShafts>().SetEnabled(false);
    main.Add<Rig::Bloom>().SetEnabled(false);
    auto& bumper = MakeBumperCamera(scene);
    auto& top = MakeTopCamera(scene);

    // The input bridge; the C key steps the kit's cycler on the same object.
    auto& bridgeObject = scene.CreateObject(Objects::InputBridge);
    auto& bridge = bridgeObject.Add<InputSystem>();
    // Arrows on screen mean the on-screen scheme; the keys drive otherwise.
    bridge.controllType = InputSystem::ArrowsChosen() ? Kit::InputType::Mobile : Kit::InputType::Keyboard;
    bridge.arrowKeys = MakeArrowKeys(scene, bridge);
    bridgeObject.Add<Kit::CameraCycler>().views = {main, bumper, top};

    auto& cameraButton = MakeButton(scene, nullptr, Objects::CameraButton, {1080, 640, 80, 60}, "Cam");
    auto& cameraSwitch = cameraButton.Owner().Add<CameraSwitch>();
    cameraSwitch.cameras = {main, bumper, top};
    cameraButton.onClick.AddListener(CallOn<&CameraSwitch::NextCamera>(cameraSwitch));

    // The pause button and the leave window; confirming goes back to the garage.
    auto& pause = MakeButton(scene, nullptr, Objects::PauseButton, {1180, 640, 80, 60}, "II");
    auto& pauseButton = pause.Owner().Add<Game::PauseButton>();
    pause.onClick.AddListener(CallOn<&Game::PauseButton::ShowPopUp>(pauseButton));
    // A darkened screen under a rounded panel, as the other windows are.
    auto& leave = MakePanel(scene, nullptr, Objects::LeaveWindow, {0, 0, Engine::CanvasWidth, Engine::CanvasHeight},
                            Engine::Color{0, 0, 0, 0.55f});
    leave.Add<Game::LeaveLevelPopup>();
    MakePanel(scene, &leave, "LeavePanel", {390, 220, 500, 280}, {0.12f, 0.14f, 0.2f, 0.95f}).Get<Engine::UiImage>()->sprite =
        "rounded";
    MakeLabel(scene, &leave, "LeaveTitle", {390, 400, 500, 60}, "Leave the level?", 36).Get<Engine::UiText>()->color =
        Accent;
    auto& confirm = MakeButton<ExtendedButton>(scene, &leave, Objects::LeaveConfirmButton, {420, 250, 200, 80},
                                               "Garage", CallOn<&SceneLoader::LoadGarage>(loader));
    confirm.DisableOnClick = true;
    // Leaving in the quiet colour, driving on in the colour that goes.
    confirm.Owner().Get<Engine::UiImage>()->color = SceneKit::Quiet;
    auto& cancel = MakeButton(scene, &leave, Objects::LeaveCancelButton, {660, 250, 200, 80}, "Drive on");
    cancel.Owner().Get<Engine::UiImage>()->color = SceneKit::Go;
    auto& cancelButton = cancel.Owner().Add<Game::LeaveCancelButton>();
    cancel.onClick.AddListener(CallOn<&Game::LeaveCancelButton::HidePopUp>(cancelButton));
    RaiseLayer(leave, WindowLayer);

    // The picture and sound settings.
    auto& ambient = scene.CreateObject(Objects::AmbientSound).Add<Engine::AudioSource>();
    ambient.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"ambient", 8, Engine::Sound::Ambient});
    ambient.loop = true;
    ambient.volume = 0.4f;
    scene.CreateObject(Objects::SettingsLoader).Add<SettingsLoader>().AmbiantSound = ambient;

    // The way back without leaving through the pause button: small, between the driving controls.
    auto& bar = MakePanel(scene, nullptr, Objects::ButtonBar, GarageButtonRect, Engine::Color{0, 0, 0, 0});
    auto& garage = MakeButton<ExtendedButton>(scene, &bar, Objects::GarageButton, GarageButtonRect, "Garage",
                                              CallOn<&SceneLoader::LoadGarage>(loader));
    garage.DisableOnClick = true;
    BuildPlayFeel(scene, timer);

    // The city, from assets/city.json: the world both modes drive in. Built last, so that the
    // builders above, which look objects up by name, walk only the scene's own few.
    BuildCityWorld(scene, city);
}

}  // namespace Ravelo::Scenes
