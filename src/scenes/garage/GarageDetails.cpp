// The car's details: a button in the corner of the stats panel and, over the right-hand column,
// the figures the car's physics gives, measured when they are first asked for.
#include <string>

#include "content/Cars.h"
#include "platform/engine/UiRect.h"
#include "garage/CarDetails.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;
using Engine::Rect;

void BuildDetails(GarageParts& g) {
    Engine::Scene& s = g.scene;
    // Opaque, so the panels it lies over neither show through nor take the pointer.
    auto& panel = MakePanel(s, nullptr, Objects::DetailsPanel, {930, 160, 330, 470}, Engine::Color{WindowFace.r, WindowFace.g, WindowFace.b, 1});
    panel.Get<Engine::UiRect>()->catchesPointer = true;
    auto& details = panel.Add<Menu::CarDetails>();
    details._carSelection = *g.selection;
    for (const Menu::CarEntry& car : g.catalogue.cars)
        details._cars.push_back({car.id, car.name, car.settings, CarColliders(car)});

    Text(s, &panel, "Title", {950, 570, 290, 40}, "Details", 30, Accent, Engine::TextAlign::Left);
    details._nameText = Text(s, &panel, "CarName", {950, 530, 290, 32}, "", 24, TextColor, Engine::TextAlign::Left);
    const char* captions[] = {"0\u201350 km/h", "Top speed", "Turning circle"};
    Engine::Ref<Engine::UiText>* values[] = {&details._zeroTo50Text, &details._topSpeedText, &details._circleText};
    float y = 450;
    for (int i = 0; i < 3; ++i) {
        Text(s, &panel, captions[i], {950, y, 180, 34}, captions[i], 24, TextColor, Engine::TextAlign::Left);
        *values[i] = Text(s, &panel, "Value", {1110, y, 130, 34}, "", 26, Gold, Engine::TextAlign::Right);
        y -= 60;
    }
    const Engine::Color note{0.7f, 0.73f, 0.8f, 1};
    Text(s, &panel, "HowMeasured", {950, 240, 290, 28}, "Driven on a flat test track,", 20, note,
         Engine::TextAlign::Left);
    Text(s, &panel, "HowMeasured", {950, 212, 290, 28}, "at full throttle and full lock", 20, note,
         Engine::TextAlign::Left);
    panel.Hide();

    ColoredButton(s, nullptr, Objects::DetailsButton, {225, 184, 110, 44}, "Details", Quiet,
                  CallOn<&Menu::CarDetails::Toggle>(details), 22);
}

}  // namespace Ravelo::Scenes
