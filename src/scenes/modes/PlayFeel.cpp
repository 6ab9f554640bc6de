// The play scene's feel: what makes driving a level answer the player (the pause that holds the
// car and the clocks, a touch's sparks and shake, the speedometer) and the career's end.
#include "controls/CameraShake.h"
#include "controls/Speedometer.h"
#include "controls/Timer.h"
#include "controls/TouchSparks.h"
#include "flow/ExtendedButton.h"
#include "flow/SceneLoader.h"
#include "level/CareerComplete.h"
#include "level/PauseHold.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;

inline constexpr const char* PauseHoldObject = "PauseHold";
inline constexpr const char* TouchFeedbackObject = "TouchFeedback";
inline constexpr const char* ClockCaption = "ClockCaption";
inline constexpr const char* TimeLeftCaption = "TimeLeftCaption";

// A small caption over a HUD label, in the label's layer, that lets the pointer through.
void Caption(Engine::Scene& scene, Engine::SceneObject& label, const char* name, const char* text) {
    auto* rect = label.Get<Engine::UiRect>();
    const Engine::Rect r = rect->rect;
    auto* parent = label.GetTransform().Parent();
    auto& caption = MakeLabel(scene, parent ? &parent->Owner() : nullptr, name, {r.x, r.y + r.h - 3, r.w, 26}, text, 19);
    caption.Get<Engine::UiRect>()->catchesPointer = false;
    caption.Get<Engine::UiRect>()->layer = rect->layer;
    caption.Get<Engine::UiText>()->color = {0.8f, 0.85f, 0.9f, 1};
}

// Over the kit's windows.
constexpr int CareerLayer = 30;

// The "Career complete" window and the "Next" that opens it in place of the kit's on the last
// level: the same face in the same place, one of the two shown (Game::CareerComplete decides).
void BuildCareerComplete(CityParts& c) {
    Engine::Scene& scene = c.scene;
    Engine::SceneObject& finish = *c.windows.finish;
    auto& end = scene.CreateObject(Objects::CareerComplete, c.career);
    auto& career = end.Add<Game::CareerComplete>();
    const int levels = c.content.LevelCount();
    career._levelCount = levels;
    auto& window = MakePanel(scene, &end, Objects::CareerCompleteWindow, {0, 0, Engine::CanvasWidth, Engine::CanvasHeight},
                             Engine::Color{0, 0, 0, 0.6f});
    // It takes the pointer: the finish window's buttons beneath can be neither pressed nor focused.
    window.Get<Engine::UiRect>()->catchesPointer = true;
    // Opaque: the finish window stays open beneath it.
    MakePanel(scene, &window, "CareerPanel", {340, 90, 600, 540}, {0.12f, 0.14f, 0.2f, 1}).Get<Engine::UiImage>()->sprite = "rounded";
    MakeLabel(scene, &window, "CareerTitle", {340, 560, 600, 56}, "Career complete", 40).Get<Engine::UiText>()->color = Accent;
    career._starsText = MakeLabel(scene, &window, Objects::CareerStars, {340, 505, 600, 44}, "", 32).Get<Engine::UiText>();
    constexpr int PerPage = Game::CareerComplete::LinesPerPage;
    for (int level = 0; level < levels; ++level) {
        // Left-aligned, so "Level 10" lines up with the rest of its column; ten lines a page.
        const int line = level % PerPage;
        const float x = line < PerPage / 2 ? 405.f : 690.f, y = 445.f - (line % (PerPage / 2)) * 52.f;
        auto& time = *MakeLabel(scene, &window, "CareerTime" + std::to_string(level + 1), {x, y, 220, 44}, "", 26)
                          .Get<Engine::UiText>();
        time.align = Engine::TextAlign::Left;
        career._timeTexts.push_back(time);
    }
    if (levels > PerPage) {
        career._previous = MakeButton(scene, &window, Objects::CareerPreviousPage, {390, 120, 70, 50}, "<").Owner();
        career._previous.Get()->Get<Engine::UiButton>()->onClick.AddListener(
            CallOn<&Game::CareerComplete::PreviousPage>(career));
        career._next = MakeButton(scene, &window, Objects::CareerNextPage, {820, 120, 70, 50}, ">").Owner();
        career._next.Get()->Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Game::CareerComplete::NextPage>(career));
        career._pageText = MakeLabel(scene, &window, Objects::CareerPage, {340, 192, 600, 36}, "", 24).Get<Engine::UiText>();
    }
    auto& back = MakeButton<ExtendedButton>(scene, &window, Objects::CareerGarageButton, {540, 110, 200, 70}, "Garage");
    back.Owner().Get<Engine::UiImage>()->color = SceneKit::Go;  // the way on
    back.onClick.AddListener(CallOn<&Game::CareerComplete::Leave>(career));
    back.onClick.AddListener(CallOn<&SceneLoader::LoadGarage>(c.loader));
    back.DisableOnClick = true;  // a second press would count a second return and level
    back.closesWindow = false;
    RaiseLayer(window, CareerLayer);
    window.Hide();
    career._window = window;

    Engine::SceneObject& kitNext = *c.windows.finishContinue;
    const auto& kitRect = *kitNext.Get<Engine::UiRect>();
    auto& next = MakeButton(scene, &finish, Objects::CareerNextButton, kitRect.rect, "Next");
    next.Owner().Get<Engine::UiImage>()->color = kitNext.Get<Engine::UiImage>()->color;
    next.onClick.AddListener(CallOn<&Game::CareerComplete::Present>(career));
    RaiseLayer(next.Owner(), kitRect.layer + 1);
    career._kitNext = kitNext;
    career._lastNext = next.Owner();
}

}  // namespace

void BuildPlayFeel(CityParts& c) {
    Engine::Scene& scene = c.scene;
    auto& hold = scene.CreateObject(PauseHoldObject).Add<Game::PauseHold>();
    hold.onHold.AddListener(CallOn<&Controls::Timer::Hold>(*c.clock, true));
    hold.onResume.AddListener(CallOn<&Controls::Timer::Hold>(*c.clock, false));

    // A touch throws sparks and shakes the camera, in both modes; the shake stands still in the pause.
    auto& feedback = scene.CreateObject(TouchFeedbackObject);
    feedback.Add<Controls::TouchSparks>().burst = Controls::TouchSparks::Sparks();
    auto& shake = feedback.Add<Controls::CameraShake>();
    hold.onHold.AddListener(CallOn<&Controls::CameraShake::Hold>(shake, true));
    hold.onResume.AddListener(CallOn<&Controls::CameraShake::Hold>(shake, false));

    // A pack has no end of its own: past its last level it starts again.
    if (!c.pack) BuildCareerComplete(c);

    // The HUD's two clocks say which is which.
    Caption(scene, *c.clockLabel, ClockCaption, "Time");
    Caption(scene, *c.timeLeftLabel, TimeLeftCaption, "Time left");

    // The speedometer and the gear, in both modes, low in the middle over the garage button.
    auto& meter = MakePanel(scene, nullptr, Objects::Speedometer, {495, 82, 290, 46}, Engine::Color{0, 0, 0, 0.45f});
    meter.Get<Engine::UiImage>()->sprite = "rounded";
    meter.Get<Engine::UiRect>()->catchesPointer = false;
    auto& speedometer = meter.Add<Controls::Speedometer>();
    speedometer.speedLabel = MakeLabel(scene, &meter, Objects::SpeedLabel, {500, 82, 120, 46}, "0 km/h", 26).Get<Engine::UiText>();
    speedometer.gearLabel = MakeLabel(scene, &meter, Objects::GearLabel, {620, 82, 55, 46}, "N", 30).Get<Engine::UiText>();
    speedometer.rpmLabel = MakeLabel(scene, &meter, Objects::RpmLabel, {675, 82, 105, 46}, "800 rpm", 20).Get<Engine::UiText>();
    c.speedometer = &meter;
}

}  // namespace Ravelo::Scenes
