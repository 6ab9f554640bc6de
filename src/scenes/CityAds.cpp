/*
 * Builds the advert break's window under the career object: a panel, a radially filled circle, a
 * count drawn over the circle's own rectangle, and a title. AdBreakPopUp sits on the window and is
 * handed the count and circle; LevelAdBreak gets an object of its own beside it.
 */
#include "scenes/CityAds.h"

#include "ads/AdBreakPopUp.h"
#include "ads/LevelAdBreak.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "scenes/SceneKit.h"

namespace Ravelo::Scenes {

namespace {
// Above the kit's result windows and the leave window.
constexpr int PopUpLayer = 20;

// Reaches this one object and not its children, so every panel and label needs its own call.
// Pointer input is left to whatever lies beneath.
void Decoration(Engine::SceneObject& o) {
    if (auto* r = o.Get<Engine::UiRect>()) {
        r->layer = PopUpLayer;
        r->catchesPointer = false;
    }
}
}  // namespace

void BuildCityAdBreak(Engine::Scene& scene, Engine::SceneObject& career) {
    using namespace SceneKit;
    auto& window = MakePanel(scene, &career, Objects::AdBreakPopUp, {490, 520, 300, 90}, Bar);
    Decoration(window);
    auto& circleObject = MakePanel(scene, &window, Objects::AdBreakCircle, {506, 532, 66, 66}, Accent);
    Decoration(circleObject);
    auto* circle = circleObject.Get<Engine::UiImage>();
    circle->sprite = "circle";
    circle->fill = Engine::FillMethod::Radial;
    auto& count = MakeLabel(scene, &window, Objects::AdBreakCount, {506, 532, 66, 66}, "", 34);
    Decoration(count);
    Decoration(MakeLabel(scene, &window, "AdBreakTitle", {586, 540, 190, 50}, "Advert break", 26));

    auto& popup = window.Add<Game::AdBreakPopUp>();
    popup._countdown = count.Get<Engine::UiText>();
    popup._circle = circle;
    scene.CreateObject(Objects::LevelAdBreak, &career).Add<Game::LevelAdBreak>()._everyFinishedLevels = 3;
}

}  // namespace Ravelo::Scenes
