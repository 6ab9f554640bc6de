// The play scene "City": both modes, the car that plays them and the controls around them. Each
// part has its builder (scenes/modes/CityBuilders.h). The input bridge and the chase cameras find
// the car at the end of the first frame, after the spawner's start made it.
#include "controls/CameraSwitch.h"
#include "controls/CustomMobileInputType.h"
#include "controls/HoldButton.h"
#include "controls/InputSystem.h"
#include "controls/LevelHud.h"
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
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/kit/CameraCycler.h"
#include "platform/kit/LevelWindows.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"
#include "content/Content.h"
#include "scenes/city/CityWorld.h"
#include "packs/DailyRecord.h"
#include "packs/PackList.h"
#include "scenes/career/CareerLevels.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/freedrive/FreeDrive.h"
#include "scenes/modes/PlayCameras.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/GameScenes.h"
#include "scenes/play/SceneKit.h"
#include "state/PrefKeys.h"

namespace Ravelo::Scenes {

namespace {

// The daily level's title in the HUD, where a level of a row says its number.
constexpr const char* DailyTitle = "Daily level";

using namespace SceneKit;
using Controls::CameraSwitch;
using Controls::CustomMobileInputType;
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

// A control that acts while held: press and release call the bridge. The menus' focus passes it by.
HoldButton& MakeHoldControl(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, Engine::Rect rect,
                            const char* label) {
    auto& button = MakeButton(scene, &parent, name, rect, label);
    // A little see-through, as controls over the road are.
    button.Owner().Get<Engine::UiImage>()->color.a = 0.85f;
    button.focusable = false;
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
void MakeResultWindows(CityParts& c) {
    Engine::Scene& scene = c.scene;
    c.windows = Kit::BuildLevelWindows(scene, c.career);
    const Kit::LevelWindowParts& w = c.windows;
    w.finish->Add<Game::FinishedLevelStatsPopUp>();
    auto& failed = *w.failed;
    // A bar at the left end of a row: drawn over the window, it must leave the row's text clear.
    auto frame = [&](const char* name, float rowY) {
        auto& o = MakePanel(scene, &failed, name, {FailedRowX, rowY, 10, FailedRowHeight}, Engine::Color{1, 1, 1, 0.3f});
        return o.Get<Engine::UiImage>();
    };
    auto& stats = failed.Add<Game::FailedLevelStatsPopUp>();
    stats._timeText = w.failedTime;
    stats._timeCaption = w.failedTimeCaption;
    stats._timeRelatedText = {w.failedTime, w.failedTimeCaption, w.failedCause};
    stats._timeFrame = frame(Objects::FailedTimeFrame, FailedTimeRowY);
    stats._touchText = w.failedTouches;
    stats._touchRelatedText = {w.failedTouchesCaption, w.failedTouches};
    stats._touchFrame = frame(Objects::FailedTouchFrame, FailedTouchRowY);
    RaiseLayer(failed, failed.Get<Engine::UiRect>()->layer);
}

}  // namespace

void BuildSpawner(CityParts& c) {
    // Free drive's spawn point; the career's levels give theirs to the spawner when they start.
    auto& freeSpawn = c.scene.CreateObject(Objects::FreeDriveSpawn);
    freeSpawn.GetTransform().SetPosition({c.city.spawn.position.x, SpawnHeight, c.city.spawn.position.y});
    freeSpawn.GetTransform().SetEulerAngles({0, c.city.spawn.heading, 0});
    c.spawner = &c.scene.CreateObject(Objects::CarSpawner).Add<Game::InstantiateCar>();
    c.spawner->spawnTransform = freeSpawn.GetTransform();
}

// Free drive's objects come after the spawner (FreeDrive.cpp); the props and the death zones
// serve both modes.
void BuildFreeDriveMode(CityParts& c) { c.freeDrive = BuildFreeDrive(c.scene, c.city, c.content.props); }

void BuildCareer(CityParts& c) {
    c.career = &c.scene.CreateObject(Objects::Career);
    auto& levels = c.scene.CreateObject(Objects::LevelContainer, c.career);
    BuildCareerLevels(c.scene, levels, c.content, *c.levels);
    auto& setup = levels.Add<Game::LevelsSetup>();
    setup._instantiateCarScript = *c.spawner;
    setup._levelCount = static_cast<int>(c.levels->size());
    MakeResultWindows(c);
    c.modes._levelsAssets = {*c.career};
    c.modes._freemodeAssets = {*c.freeDrive.root};
}

void BuildCareerHud(CityParts& c) {
    Engine::Scene& scene = c.scene;
    auto& hud = scene.CreateObject(Objects::Hud, c.career);
    c.hud = &hud;
    hud.Add<Game::LevelStatusPopUp>();
    auto& levelHud = hud.Add<LevelHud>();
    if (c.daily) levelHud.title = DailyTitle;
    // A dark band under the row, so it reads over the sky and the buildings alike; the clocks'
    // captions sit in its upper part.
    auto& band = MakePanel(scene, &hud, "HudBand", {10, 614, 1050, 96}, Engine::Color{0, 0, 0, 0.35f});
    band.Get<Engine::UiImage>()->sprite = "rounded";
    levelHud.levelLabel = MakeLabel(scene, &hud, Objects::LevelLabel, {20, 625, 240, 50}, "", 30).Get<Engine::UiText>();
    auto& clock = MakeLabel(scene, &hud, Objects::ClockLabel, {270, 625, 300, 50}, "", 30);
    c.clockLabel = &clock;
    c.clock = &clock.Add<Timer>();
    c.clock->timerLabel = clock.Get<Engine::UiText>();
    levelHud.clock = *c.clock;
    auto& timeLeft = MakeLabel(scene, &hud, Objects::TimeLeftLabel, {580, 625, 200, 50}, "", 30);
    c.timeLeftLabel = &timeLeft;
    levelHud.timeLeftLabel = timeLeft.Get<Engine::UiText>();
    // Over the level, not in the HUD's rows that the top view keeps clear: it shows only while
    // the car stands in its bay.
    auto& facing = MakeLabel(scene, c.career, Objects::FacingHint, {340, 540, 600, 56}, "", 36);
    facing.Get<Engine::UiText>()->color = Accent;
    levelHud.facingHint = facing.Get<Engine::UiText>();
    levelHud.touchesLabel =
        MakeLabel(scene, &hud, Objects::TouchesLabel, {790, 625, 260, 50}, "", 30).Get<Engine::UiText>();
}

void BuildCameras(CityParts& c) {
    // The chase camera carries the picture settings; the other two see from the driver's seat and
    // from above.
    auto& main = MakeFollowCamera(c.scene, Objects::MainCamera, 10, 5, {0, 1, 0});
    main.SetTag(SettingsLoader::MainCameraTag);
    main.Add<Rig::SunShafts>().SetEnabled(false);
    main.Add<Rig::Bloom>().SetEnabled(false);
    c.mainCamera = &main;
    c.bumperCamera = &MakeBumperCamera(c.scene);
    c.topCamera = &MakeTopCamera(c.scene);
}

void BuildInputBridge(CityParts& c) {
    auto& bridgeObject = c.scene.CreateObject(Objects::InputBridge);
    auto& bridge = bridgeObject.Add<InputSystem>();
    c.bridge = &bridge;
    // Both on-screen layouts (the wheel, "ControlType" 0, and the arrows, 1) drive on screen and
    // take the keys and the pad too; any other stored value plays with the keys alone.
    const int layout = State::Read(State::ControlType);
    c.onScreen = layout == static_cast<int>(CustomMobileInputType::MobileSteer) ||
                 layout == static_cast<int>(CustomMobileInputType::MobileArrows);
    bridge.controllType = c.onScreen ? Kit::InputType::Mobile : Kit::InputType::Keyboard;
    bridge.keysToo = true;
    c.arrowKeys = &MakeArrowKeys(c.scene, bridge);
    bridge.arrowKeys = *c.arrowKeys;
    // The C key steps the kit's cycler on the same object.
    c.cycler = &bridgeObject.Add<Kit::CameraCycler>();
    c.cycler->views = {*c.mainCamera, *c.bumperCamera, *c.topCamera};
    c.cycler->remember = true;
}

void BuildCameraButton(CityParts& c) {
    // The Cam button steps the same counter as the C key.
    auto& cameraButton = MakeButton(c.scene, nullptr, Objects::CameraButton, {1080, 640, 80, 60}, "Cam");
    auto& cameraSwitch = cameraButton.Owner().Add<CameraSwitch>();
    cameraSwitch.cycler = *c.cycler;
    cameraButton.onClick.AddListener(CallOn<&CameraSwitch::NextCamera>(cameraSwitch));
    c.cameraButton = &cameraButton.Owner();
}

void BuildLeaveWindow(CityParts& c) {
    Engine::Scene& scene = c.scene;
    // The pause button and the leave window; confirming goes back to the garage.
    auto& pause = MakeButton(scene, nullptr, Objects::PauseButton, {1180, 640, 80, 60}, "II");
    auto& pauseButton = pause.Owner().Add<Game::PauseButton>();
    pause.onClick.AddListener(CallOn<&Game::PauseButton::ShowPopUp>(pauseButton));
    c.pauseButton = &pause.Owner();
    // A darkened screen under a rounded panel, as the other windows are.
    auto& leave = MakePanel(scene, nullptr, Objects::LeaveWindow, {0, 0, Engine::CanvasWidth, Engine::CanvasHeight},
                            Engine::Color{0, 0, 0, 0.55f});
    leave.Add<Game::LeaveLevelPopup>();
    MakePanel(scene, &leave, "LeavePanel", {390, 220, 500, 280}, {0.12f, 0.14f, 0.2f, 0.95f}).Get<Engine::UiImage>()->sprite =
        "rounded";
    // Its question names the mode: the mode setter shows the one of the mode played.
    auto& careerTitle = MakeLabel(scene, &leave, Objects::LeaveTitle, {390, 400, 500, 60}, "Leave the level?", 36);
    careerTitle.Get<Engine::UiText>()->color = Accent;
    auto& freeTitle = MakeLabel(scene, &leave, Objects::LeaveFreeDriveTitle, {390, 400, 500, 60}, "Leave free drive?", 36);
    freeTitle.Get<Engine::UiText>()->color = Accent;
    c.modes._levelsAssets.emplace_back(careerTitle);
    c.modes._freemodeAssets.emplace_back(freeTitle);
    // The window takes the pointer: nothing behind it can be pressed or focused.
    leave.Get<Engine::UiRect>()->catchesPointer = true;
    auto& confirm = MakeButton<ExtendedButton>(scene, &leave, Objects::LeaveConfirmButton, {420, 250, 200, 80},
                                               "Garage", CallOn<&SceneLoader::LoadGarage>(c.loader));
    confirm.DisableOnClick = true;
    // Leaving in the quiet colour, driving on in the colour that goes.
    confirm.Owner().Get<Engine::UiImage>()->color = SceneKit::Quiet;
    auto& cancel = MakeButton(scene, &leave, Objects::LeaveCancelButton, {660, 250, 200, 80}, "Drive on");
    cancel.Owner().Get<Engine::UiImage>()->color = SceneKit::Go;
    // Escape and the pad's B drive on, as the pause window's Resume does.
    cancel.closesWindow = true;
    c.windows.pauseResume->Get<Engine::UiButton>()->closesWindow = true;
    auto& cancelButton = cancel.Owner().Add<Game::LeaveCancelButton>();
    cancel.onClick.AddListener(CallOn<&Game::LeaveCancelButton::HidePopUp>(cancelButton));
    RaiseLayer(leave, WindowLayer);
}

void BuildSettings(CityParts& c) {
    auto& ambient = c.scene.CreateObject(Objects::AmbientSound).Add<Engine::AudioSource>();
    ambient.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"ambient", 8, Engine::Sound::Ambient});
    ambient.loop = true;
    ambient.volume = 0.4f;
    c.scene.CreateObject(Objects::SettingsLoader).Add<SettingsLoader>().AmbiantSound = ambient;
}

void BuildGarageButton(CityParts& c) {
    // The way back to the garage, small, between the driving controls: it asks first, as the
    // pause button does.
    auto& bar = MakePanel(c.scene, nullptr, Objects::ButtonBar, GarageButtonRect, Engine::Color{0, 0, 0, 0});
    auto* pause = c.pauseButton ? c.pauseButton->Get<Game::PauseButton>() : nullptr;
    MakeButton(c.scene, &bar, Objects::GarageButton, GarageButtonRect, "Garage",
               pause ? CallOn<&Game::PauseButton::ShowPopUp>(*pause) : std::function<void()>{});
    c.buttonBar = &bar;
}

void BuildCityScene(Engine::Scene& scene, const Content& content, KeptCity* city) {
    // The HUD fills the top row, where the banner would go. The mode setter comes first, so that
    // it hides the career (and with it the level set-up) before those objects are created in
    // free drive.
    MakeTransition(scene, false, true);
    CityParts c{scene, content, content.city, MakeSceneLoader(scene),
                scene.CreateObject(Objects::ModeSetter).Add<Game::ModeSetter>()};
    // A pack's levels play in the career's place, under keys of their own; a pack gone since
    // the window chose it plays the career.
    const std::string packId = State::Read(State::PackPlaying);
    const Game::LevelPack pack = packId.empty() ? Game::LevelPack{} : Packs::FindPack(packId, content);
    c.pack = !packId.empty() && pack.Playable() && !pack.levels.empty();
    c.levels = c.pack ? &pack.levels : &content.levels;
    c.daily = c.pack && pack.id == Game::DailyPackId;
    Kit::SetPlay(c.pack ? Packs::PackPlayKeys(pack) : Kit::PlayKeys{});

    BuildSpawner(c);
    BuildFreeDriveMode(c);
    BuildCareer(c);
    if (c.daily)
        c.career->Add<Packs::DailyRecord>().date = Packs::LocalToday();
    BuildWayHint(c);
    BuildCityAdBreak(c);
    BuildCareerHud(c);
    BuildCameras(c);
    BuildInputBridge(c);
    BuildCameraButton(c);
    BuildLeaveWindow(c);
    BuildSettings(c);
    BuildGarageButton(c);
    BuildPlayFeel(c);
    BuildParkingAids(c);

    // The city, from assets/city.json: the world both modes drive in.
    if (city) city->PlaceIn(scene);
    else BuildCityWorld(scene, c.city, c.content.cars);

    BuildWheelControls(c);
    BuildDrivingHelp(c);
    BuildRearMirror(c);
}

}  // namespace Ravelo::Scenes
