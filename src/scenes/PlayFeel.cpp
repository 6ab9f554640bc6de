#include "scenes/PlayFeel.h"

#include "controls/CameraSwitch.h"
#include "controls/Speedometer.h"
#include "platform/kit/CameraCycler.h"
#include "level/PauseHold.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "scenes/CityObjects.h"
#include "scenes/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;

inline constexpr const char* PauseHoldObject = "PauseHold";
inline constexpr const char* ClockCaption = "ClockCaption";
inline constexpr const char* TimeLeftCaption = "TimeLeftCaption";

// A small caption over a HUD label, in the label's layer, that lets the pointer through.
void Caption(Engine::Scene& scene, const char* of, const char* name, const char* text) {
    auto* label = scene.FindAnyByName(of);
    auto* rect = label ? label->Get<Engine::UiRect>() : nullptr;
    if (!rect) return;
    const Engine::Rect r = rect->rect;
    auto* parent = label->GetTransform().Parent();
    auto& caption = MakeLabel(scene, parent ? &parent->Owner() : nullptr, name, {r.x, r.y + r.h - 4, r.w, 22}, text, 17);
    caption.Get<Engine::UiRect>()->catchesPointer = false;
    caption.Get<Engine::UiRect>()->layer = rect->layer;
    caption.Get<Engine::UiText>()->color = {0.8f, 0.85f, 0.9f, 1};
}

}  // namespace

void BuildPlayFeel(Engine::Scene& scene, Controls::Timer& clock) {
    auto& hold = scene.CreateObject(PauseHoldObject).Add<Game::PauseHold>();
    hold.onHold.AddListener(CallOn<&Controls::Timer::Hold>(clock, true));
    hold.onResume.AddListener(CallOn<&Controls::Timer::Hold>(clock, false));

    // The C key and the Cam button step one camera counter: the kit's cycler.
    auto* button = scene.FindAnyByName(Objects::CameraButton);
    auto* bridge = scene.FindAnyByName(Objects::InputBridge);
    if (auto* cameraSwitch = button ? button->Get<Controls::CameraSwitch>() : nullptr)
        cameraSwitch->cycler = bridge ? bridge->Get<Kit::CameraCycler>() : nullptr;

    // The HUD's two clocks say which is which.
    Caption(scene, Objects::ClockLabel, ClockCaption, "Time");
    Caption(scene, Objects::TimeLeftLabel, TimeLeftCaption, "Time left");

    // The speedometer and the gear, in both modes, low in the middle over the garage button.
    auto& meter = MakePanel(scene, nullptr, Objects::Speedometer, {540, 82, 200, 46}, Engine::Color{0, 0, 0, 0.45f});
    meter.Get<Engine::UiImage>()->sprite = "rounded";
    meter.Get<Engine::UiRect>()->catchesPointer = false;
    auto& speedometer = meter.Add<Controls::Speedometer>();
    speedometer.speedLabel = MakeLabel(scene, &meter, Objects::SpeedLabel, {550, 82, 130, 46}, "0 km/h", 26).Get<Engine::UiText>();
    speedometer.gearLabel = MakeLabel(scene, &meter, Objects::GearLabel, {680, 82, 50, 46}, "N", 30).Get<Engine::UiText>();
}

}  // namespace Ravelo::Scenes
