// The play scene "City". The mode setter comes first, so that it hides the career (and with it
// the level set-up) before those objects are created in free drive. The input bridge and the
// chase cameras find the car at the end of the first frame, after the spawner's start made it.
#include "controls/CameraSwitch.h"
#include "controls/CustomMobileInputType.h"
#include "controls/HoldButton.h"
#include "controls/InputSystem.h"
#include "controls/LevelHud.h"
#include "controls/MeshSize.h"
#include "controls/SettingsLoader.h"
#include "controls/SmoothFollow.h"
#include "controls/Timer.h"
#include "flow/ExtendedButton.h"
#include "flow/SceneLoader.h"
#include "level/InstantiateCar.h"
#include "level/LeaveCancelButton.h"
#include "level/LeaveLevelPopup.h"
#include "level/LevelsSetup.h"
#include "level/ModeSetter.h"
#include "level/PauseButton.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/CameraCycler.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"
#include "scenes/CityObjects.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"
#include "state/PrefKeys.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;
using Game::CustomMobileInputType;

constexpr float ControlSize = 130;
// Windows lie over the HUD and the driving controls.
constexpr int WindowLayer = 10;

void RaiseLayer(Engine::SceneObject& obj, int layer) {
    if (auto* rect = obj.Get<Engine::UiRect>()) rect->layer = layer;
    for (auto* child : obj.GetTransform().Children()) RaiseLayer(child->Owner(), layer);
}

// A control that acts while held: press and release call the bridge.
HoldButton& MakeHoldControl(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, Engine::Rect rect,
                            const char* label) {
    auto& button = MakeButton(scene, &parent, name, rect, label);
    return button.Owner().Add<HoldButton>();
}

// The on-screen arrow layout: left and right at the left edge, handbrake, brake (reverse) and gas
// at the right. The bridge shows it when the stored control type asks for arrows.
Engine::SceneObject& MakeArrowKeys(Engine::Scene& scene, InputSystem& bridge) {
    auto& group = scene.CreateObject(Objects::ArrowKeys);
    const float y = 30;
    auto& left = MakeHoldControl(scene, group, Objects::LeftButton, {30, y, ControlSize, ControlSize}, "<");
    left.onPress.AddListener([ref = Engine::Ref<InputSystem>(bridge)] { if (ref) ref->Steer(false); });
    left.onRelease.AddListener(CallOn<&InputSystem::SteerRelease>(bridge));
    auto& right = MakeHoldControl(scene, group, Objects::RightButton, {180, y, ControlSize, ControlSize}, ">");
    right.onPress.AddListener([ref = Engine::Ref<InputSystem>(bridge)] { if (ref) ref->Steer(true); });
    right.onRelease.AddListener(CallOn<&InputSystem::SteerRelease>(bridge));

    auto& handbrake =
        MakeHoldControl(scene, group, Objects::HandbrakeButton, {820, y, ControlSize, ControlSize}, "Hand");
    handbrake.onPress.AddListener([ref = Engine::Ref<InputSystem>(bridge)] { if (ref) ref->Brake(true); });
    handbrake.onRelease.AddListener([ref = Engine::Ref<InputSystem>(bridge)] { if (ref) ref->Brake(false); });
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

}  // namespace

void BuildCityScene(Engine::Scene& scene) {
    MakeTransition(scene);
    auto& loader = MakeSceneLoader(scene);
    auto& modes = scene.CreateObject(Objects::ModeSetter).Add<Game::ModeSetter>();

    auto& ground = scene.CreateObject(Objects::Ground);
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.GetTransform().SetLocalScale({400, 1, 400});
    ground.Add<Engine::BoxCollider>();
    ground.Add<MeshSize>().meshFilter = ground.Add<Engine::MeshHolder>(Engine::Primitive::Box);
    ground.Add<Engine::MeshRenderer>(Engine::MakeMaterial("asphalt", {0.22f, 0.23f, 0.25f, 1}));

    // Free drive: its spawn point; its content joins the set later.
    auto& freeSpawn = scene.CreateObject(Objects::FreeDriveSpawn);
    auto& spawner = scene.CreateObject(Objects::CarSpawner).Add<Game::InstantiateCar>();
    spawner.spawnTransform = freeSpawn.GetTransform();

    // The career: the levels, each hidden until the level set-up shows the stored one, and the HUD.
    auto& career = scene.CreateObject(Objects::Career);
    auto& levels = scene.CreateObject(Objects::LevelContainer, &career);
    levels.Add<Game::LevelsSetup>()._instantiateCarScript = spawner;

    auto& hud = scene.CreateObject(Objects::Hud, &career);
    auto& levelLabel = MakeLabel(scene, &hud, Objects::LevelLabel, {20, 650, 300, 50}, "", 30);
    hud.Add<LevelHud>().levelLabel = levelLabel.Get<Engine::UiText>();
    auto& clock = MakeLabel(scene, &hud, Objects::ClockLabel, {490, 650, 300, 50}, "", 30);
    clock.Add<Timer>().timerLabel = clock.Get<Engine::UiText>();
    MakeLabel(scene, &hud, Objects::TouchesLabel, {760, 650, 260, 50}, "", 30);

    modes._levelsAssets = {career};
    modes._freemodeAssets = {};

    // The cameras: the chase camera carries the picture settings; the other two follow the car
    // from the bonnet and from above.
    auto& main = MakeFollowCamera(scene, Objects::MainCamera, 10, 5, {0, 1, 0});
    main.SetTag(SettingsLoader::MainCameraTag);
    main.Add<Rig::SunShafts>().SetEnabled(false);
    main.Add<Rig::Bloom>().SetEnabled(false);
    auto& bumper = MakeFollowCamera(scene, Objects::BumperCamera, 4.5f, 0.3f, {0, 1.1f, 6});
    auto& top = MakeFollowCamera(scene, Objects::TopCamera, 0.5f, 22, {0, 0, 0});
    bumper.Hide();
    top.Hide();

    // The input bridge; the C key steps the kit's cycler on the same object.
    auto& bridgeObject = scene.CreateObject(Objects::InputBridge);
    auto& bridge = bridgeObject.Add<InputSystem>();
    // Arrows on screen mean the on-screen scheme; the keys drive otherwise.
    bool arrows = State::Read(State::ControlType) == static_cast<int>(CustomMobileInputType::MobileArrows);
    bridge.controllType = arrows ? Kit::InputType::Mobile : Kit::InputType::Keyboard;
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
    auto& leave = MakePanel(scene, nullptr, Objects::LeaveWindow, {390, 220, 500, 280}, Bar);
    leave.Add<Game::LeaveLevelPopup>();
    MakeLabel(scene, &leave, "LeaveTitle", {390, 400, 500, 60}, "Leave the level?", 34);
    auto& confirm = MakeButton<ExtendedButton>(scene, &leave, Objects::LeaveConfirmButton, {420, 250, 200, 80},
                                               "Garage", CallOn<&SceneLoader::LoadGarage>(loader));
    confirm.DisableOnClick = true;
    auto& cancel = MakeButton(scene, &leave, Objects::LeaveCancelButton, {660, 250, 200, 80}, "Drive on");
    auto& cancelButton = cancel.Owner().Add<Game::LeaveCancelButton>();
    cancel.onClick.AddListener(CallOn<&Game::LeaveCancelButton::HidePopUp>(cancelButton));
    RaiseLayer(leave, WindowLayer);

    // The picture and sound settings.
    auto& ambient = scene.CreateObject(Objects::AmbientSound).Add<Engine::AudioSource>();
    ambient.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"ambient", 8, Engine::Sound::Ambient});
    ambient.loop = true;
    ambient.volume = 0.4f;
    scene.CreateObject(Objects::SettingsLoader).Add<SettingsLoader>().AmbiantSound = ambient;

    auto& bar = MakePanel(scene, nullptr, Objects::ButtonBar, {500, 30, 280, 100}, Engine::Color{0, 0, 0, 0});
    auto& garage = MakeButton<ExtendedButton>(scene, &bar, Objects::GarageButton, BottomButtonRect(0, 1), "Garage",
                                              CallOn<&SceneLoader::LoadGarage>(loader));
    garage.DisableOnClick = true;
}

}  // namespace Ravelo::Scenes
