#include "scenes/modes/CityAds.h"

#include "ads/AdBreakPopUp.h"
#include "ads/LevelAdBreak.h"
#include "ads/WindowOffBanner.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "scenes/modes/CityBuilders.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {
// Above the kit's result windows and the leave window, between the finish window and the HUD.
constexpr int PopUpLayer = 20;

void Decoration(Engine::SceneObject& o) {
    if (auto* r = o.Get<Engine::UiRect>()) {
        r->layer = PopUpLayer;
        r->catchesPointer = false;
    }
}
}  // namespace

void BuildCityAdBreak(CityParts& c) {
    using namespace SceneKit;
    Engine::Scene& scene = c.scene;
    Engine::SceneObject& career = *c.career;
    auto& window = MakePanel(scene, &career, Objects::AdBreakPopUp, {490, 578, 300, 66}, Bar);
    Decoration(window);
    auto& circleObject = MakePanel(scene, &window, Objects::AdBreakCircle, {502, 583, 56, 56}, Accent);
    Decoration(circleObject);
    auto* circle = circleObject.Get<Engine::UiImage>();
    circle->sprite = "circle";
    circle->fill = Engine::FillMethod::Radial;
    auto& count = MakeLabel(scene, &window, Objects::AdBreakCount, {502, 583, 56, 56}, "", 30);
    Decoration(count);
    Decoration(MakeLabel(scene, &window, "AdBreakTitle", {572, 586, 206, 50}, "Advert break", 26));

    // The scene has no banner; the marker says the window would want none over it.
    window.Add<Ads::WindowOffBanner>();
    auto& popup = window.Add<Ads::AdBreakPopUp>();
    popup._countdown = count.Get<Engine::UiText>();
    popup._circle = circle;
    scene.CreateObject(Objects::LevelAdBreak, &career).Add<Ads::LevelAdBreak>()._everyFinishedLevels = 3;
}

}  // namespace Ravelo::Scenes
