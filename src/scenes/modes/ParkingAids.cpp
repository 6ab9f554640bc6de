/*
 * Builds the play scene's parking aids: the distance bars for front and rear, the guide lines and
 * the result window. The functions here only lay out panels and texts and hand them to the
 * components that use them, ParkingSensors and ResultView, each on an object outside its panel.
 * BuildParkingAids ties them together and keeps just the sensors' panel in CityParts.
 */
#include "scenes/modes/CityBuilders.h"

#include "controls/GuideLines.h"
#include "controls/ParkingSensors.h"
#include "controls/ResultView.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;

// Over the kit's finish and failed windows (layer 20), so the result shows beside them.
constexpr int ResultLayer = 21;
// The width has room for four bars: they start 26 in and step by 25, so the fourth ends at 26 + 75
// + 22 = 123 of 130, and a fifth would end at 148.
constexpr Engine::Rect SensorsRect{795, 82, 130, 46};
constexpr Engine::Rect ResultRect{40, 170, 320, 380};

Engine::SceneObject& AddSensors(Engine::Scene& scene) {
    auto& panel = MakePanel(scene, nullptr, Objects::SensorsPanel, SensorsRect, Engine::Color{0, 0, 0, 0.45f});
    panel.Get<Engine::UiImage>()->sprite = "rounded";
    panel.Get<Engine::UiRect>()->catchesPointer = false;
    // On an object of its own: it hides the panel, and a hidden object's components rest.
    auto& sensors = scene.CreateObject("ParkingSensors").Add<Controls::ParkingSensors>();
    // Two rows, the front above the rear, their bars from the far one (left) in.
    for (int row = 0; row < 2; ++row) {
        // The front row's bars span 107 to 123 and the rear's 87 to 103, inside the panel's 82 to
        // 128.
        const float y = SensorsRect.y + (row == 0 ? 25.f : 5.f);
        auto& caption = MakeLabel(scene, &panel, row == 0 ? "SensorsFront" : "SensorsRear",
                                  {SensorsRect.x + 4, y - 2, 20, 20}, row == 0 ? "F" : "R", 16);
        caption.Get<Engine::UiRect>()->catchesPointer = false;
        // Bars are appended from left to right, so index 0 in each list is the far one.
        for (int i = 0; i < Controls::ParkingSensors::Bars; ++i) {
            auto& bar = MakePanel(scene, &panel, "SensorBar",
                                  {SensorsRect.x + 26 + static_cast<float>(i) * 25, y, 22, 16}, Engine::Color{1, 1, 1, 0.18f});
            bar.Get<Engine::UiRect>()->catchesPointer = false;
            (row == 0 ? sensors.frontBars : sensors.rearBars).emplace_back(bar.Get<Engine::UiImage>());
        }
    }
    sensors.panel = &panel;
    return panel;
}

void AddResultView(Engine::Scene& scene) {
    auto& panel = MakePanel(scene, nullptr, Objects::ResultPanel, ResultRect, Engine::Color{0.08f, 0.1f, 0.14f, 0.95f});
    auto* rect = panel.Get<Engine::UiRect>();
    rect->layer = ResultLayer;
    rect->catchesPointer = false;
    panel.Get<Engine::UiImage>()->sprite = "rounded";
    auto& title = MakeLabel(scene, &panel, "ResultTitle", {ResultRect.x, ResultRect.y + ResultRect.h - 44, ResultRect.w, 36},
                            "Your parking", 24);
    auto& label = MakeLabel(scene, &panel, Objects::ResultLabel, {ResultRect.x + 8, ResultRect.y + 8, ResultRect.w - 16, 40},
                            "", 20);
    // Panel and texts each get the layer on their own rect, so all three lie over the kit's
    // windows.
    for (auto* o : {&title, &label}) {
        o->Get<Engine::UiRect>()->layer = ResultLayer;
        o->Get<Engine::UiRect>()->catchesPointer = false;
    }
    auto& view = scene.CreateObject("ResultView").Add<Controls::ResultView>();
    view.panel = &panel;
    view.label = label.Get<Engine::UiText>();
    // The space left between the two texts: from y 226, just over the label's top at 218, up to
    // 496, under the title's bottom at 506. Changing either text's height means changing the 56 or
    // the 110 here.
    view.plan = {ResultRect.x + 20, ResultRect.y + 56, ResultRect.w - 40, ResultRect.h - 110};
}

}  // namespace

void BuildParkingAids(CityParts& c) {
    c.sensorsPanel = &AddSensors(c.scene);
    c.scene.CreateObject(Objects::GuideLines).Add<Controls::GuideLines>();
    AddResultView(c.scene);
}

}  // namespace Ravelo::Scenes
