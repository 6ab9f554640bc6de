#include "scenes/modes/DrivingControls.h"

#include <utility>
#include <vector>

#include "controls/CustomMobileInputType.h"
#include "controls/BayGuide.h"
#include "controls/DrivingHint.h"
#include "controls/InputSystem.h"
#include "controls/SteeringWheel.h"
#include "controls/TouchHold.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/SceneKit.h"
#include "state/PrefKeys.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;
using Controls::CustomMobileInputType;
using Controls::InputSystem;
using Controls::TouchHold;

constexpr Engine::Color WheelColor{0.92f, 0.93f, 0.96f, 0.75f};
constexpr Engine::Color PedalColor{0.18f, 0.22f, 0.30f, 0.85f};
constexpr Engine::Color GripColor{1, 0.82f, 0.2f, 1};
constexpr float GripSize = 46;  // canvas units
constexpr float HubSize = 70;
// Under the car and over the speedometer, clear of the bay ahead: as wide as the keys' line,
// or between the on-screen controls.
constexpr Engine::Rect HintRect{190, 196, 900, 48};
constexpr Engine::Rect OnScreenHintRect{300, 196, 680, 48};
constexpr Engine::Color HintBand{0.08f, 0.09f, 0.12f, 0.55f};
constexpr Engine::Color BayArrowColor{0.2f, 0.95f, 0.55f, 0.95f};  // the bay marker's green
constexpr Engine::Color BayArrowRimColor{0.03f, 0.22f, 0.12f, 1};  // the marker rim's dark green
constexpr int BayArrowRimCopies = 8;
constexpr float BayArrowClearBottom = 136;  // canvas units: over the speedometer

// An image the fingers find: a pedal or the handbrake, acting while held.
TouchHold& MakeTouchControl(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, Engine::Rect rect,
                            const char* label) {
    auto& o = scene.CreateObject(name, &parent);
    o.Add<Engine::UiRect>(rect);
    auto& image = o.Add<Engine::UiImage>();
    image.color = PedalColor;
    image.sprite = "rounded";
    MakeLabel(scene, &o, "Label", rect, label, 26);
    return o.Add<TouchHold>();
}

}  // namespace

void BuildWheelControls(CityParts& c) {
    Engine::Scene& scene = c.scene;
    InputSystem& bridge = *c.bridge;
    auto& group = scene.CreateObject(Objects::WheelControls);
    c.wheelControls = &group;

    auto& wheelObject = scene.CreateObject(Objects::SteeringWheel, &group);
    wheelObject.Add<Engine::UiRect>(WheelRect);
    auto& rim = wheelObject.Add<Engine::UiImage>();
    rim.sprite = "ring";
    rim.color = WheelColor;
    const Engine::Vec2 centre = WheelRect.Center();
    auto& hub = MakePanel(scene, &wheelObject, "WheelHub",
                          {centre.x - HubSize / 2, centre.y - HubSize / 2, HubSize, HubSize}, WheelColor);
    hub.Get<Engine::UiImage>()->sprite = "circle";
    auto& grip = MakePanel(scene, &wheelObject, Objects::WheelGrip,
                           {centre.x - GripSize / 2, WheelRect.y + WheelRect.h - GripSize, GripSize, GripSize},
                           GripColor);
    grip.Get<Engine::UiImage>()->sprite = "circle";
    auto& wheel = wheelObject.Add<Controls::SteeringWheel>();
    wheel.bridge = bridge;
    wheel.grip = grip.Get<Engine::UiRect>();

    auto& hand = MakeTouchControl(scene, group, Objects::WheelHandbrake, HandbrakeRect, "Hand");
    hand.onPress.AddListener(CallOn<&InputSystem::Brake>(bridge, true));
    hand.onRelease.AddListener(CallOn<&InputSystem::Brake>(bridge, false));
    auto& brake = MakeTouchControl(scene, group, Objects::BrakePedal, BrakePedalRect, "Brake");
    brake.onPress.AddListener(CallOn<&InputSystem::ThrottleBackwards>(bridge));
    brake.onRelease.AddListener(CallOn<&InputSystem::ThrottleRelease>(bridge));
    auto& gas = MakeTouchControl(scene, group, Objects::GasPedal, GasPedalRect, "Gas");
    gas.onPress.AddListener(CallOn<&InputSystem::ThrottleForward>(bridge));
    gas.onRelease.AddListener(CallOn<&InputSystem::ThrottleRelease>(bridge));

    group.SetShown(State::Read(State::ControlType) == static_cast<int>(CustomMobileInputType::MobileSteer));
}

void BuildDrivingHelp(CityParts& c) {
    Engine::Scene& scene = c.scene;
    c.bridge->Owner().Add<Controls::PadRumble>();

    // The first level's hint, on a dark band, to read over the sky and the buildings alike.
    const Engine::Rect rect = c.onScreen ? OnScreenHintRect : HintRect;
    auto& hint = MakePanel(scene, c.career, Objects::DrivingHint, rect, HintBand);
    hint.Get<Engine::UiImage>()->sprite = "rounded";
    auto& text = MakeLabel(scene, &hint, "Label", rect, "", c.onScreen ? 22 : 26);
    hint.Add<Controls::DrivingHint>().label = text.Get<Engine::UiText>();

    // The arrow at the screen's edge towards a bay off the screen; its dark rim first, to lie
    // under it: the arrow holds against bright ground.
    std::vector<Engine::Ref<Engine::SceneObject>> rim;
    for (int i = 0; i < BayArrowRimCopies; ++i) {
        auto& copy = MakePanel(scene, nullptr, Objects::BayArrowRim, {0, 0, 72, 72}, BayArrowRimColor);
        copy.Get<Engine::UiImage>()->sprite = "arrow-up";
        rim.emplace_back(copy);
    }
    auto& arrow = MakePanel(scene, nullptr, Objects::BayArrow, {0, 0, 72, 72}, BayArrowColor);
    arrow.Get<Engine::UiImage>()->sprite = "arrow-up";
    auto& guide = scene.CreateObject("BayGuide").Add<Controls::BayGuide>();
    guide._rim = std::move(rim);
    guide._arrow = arrow;
    guide._clearBottom = BayArrowClearBottom;
}

}  // namespace Ravelo::Scenes
