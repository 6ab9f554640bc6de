// The car on the stand: one stats panel per car, the lock over a car the player does not own,
// the car selection with its arrows, and the refresh that re-applies the stored car once every
// window listens.
#include <string>
#include <vector>

#include "content/Cars.h"
#include "garage/CarSelectLink.h"
#include "garage/CarSelection.h"
#include "garage/ListPriceLabel.h"
#include "garage/Lock.h"
#include "platform/engine/UiCanvasGroup.h"
#include "platform/engine/UiRect.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"
#include "scenes/garage/ShowroomPresenter.h"
#include "scenes/garage/StandRefresh.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;
using namespace GarageLook;
using Engine::Rect;
using Engine::SceneObject;

constexpr float MetresPerSecondToKmh = 3.6f;
constexpr float StatsScale = 10;  // a car's stats run from 0 to 10

// Makes one panel per catalogue entry, in catalogue order, so the place in the returned vector,
// the number in the panel's name and the car's index agree. An empty catalogue gives an empty
// vector.
std::vector<Engine::Ref<SceneObject>> BuildStats(Engine::Scene& s, const Menu::CarCatalogue& catalogue) {
    std::vector<Engine::Ref<SceneObject>> out;
    const Rect panel{20, 170, 330, 420};
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i) {
        const Menu::CarEntry& car = catalogue.cars[i];
        auto& stats = MakePanel(s, nullptr, Objects::StatsPrefix + std::to_string(i), panel, Bar);
        Text(s, &stats, "CarName", {40, 520, 290, 50}, car.name, 38, Accent, Engine::TextAlign::Left);
        // The cast cuts the fraction off, so the added half rounds to the nearest: 45.5 m/s is
        // 163.8 km/h, becomes 164.3 and shows as 164, not 163.
        const int kmh = static_cast<int>(car.settings.maxSpeed * MetresPerSecondToKmh + 0.5f);
        Text(s, &stats, "TopSpeed", {40, 480, 290, 30}, "Top speed " + std::to_string(kmh) + " km/h", 22, TextColor,
             Engine::TextAlign::Left);
        const std::pair<const char*, int> figures[] = {
            {"Speed", car.stats.speed}, {"Handling", car.stats.handling}, {"Braking", car.stats.braking}};
        // The rows go down the panel: the bars stand at 410, 340 and 270, each caption 22 units
        // above its bar, which leaves the price at 190 clear below the last.
        float y = 410;
        for (auto [caption, value] : figures) {
            Text(s, &stats, caption, {40, y + 22, 290, 28}, caption, 22, TextColor, Engine::TextAlign::Left);
            Image(s, &stats, "BarBack", {40, y, 290, 18}, BarBack, "rounded");
            auto& fill = Image(s, &stats, "BarFill", {40, y, 290, 18}, Accent, "rounded");
            fill.fill = Engine::FillMethod::Horizontal;
            // A stat of 7 fills 0.7 of the bar. Nothing clamps it here, so the content has to keep
            // to the scale.
            fill.fillAmount = static_cast<float>(value) / StatsScale;
            y -= 70;
        }
        auto& price = Text(s, &stats, "ListPrice", {40, 190, 290, 36}, "", 30, Gold, Engine::TextAlign::Left);
        auto& tag = stats.Add<Menu::ListPriceLabel>();
        // The label goes by the car's slot, not by the loop index that names the panel; the two
        // need not be equal.
        tag._carSlot = car.slot;
        tag._price = car.price;
        tag._priceText = price;
        tag._ownedColor = Gold;
        tag._lockedColor = DimmedPrice;
        // The panels share one rectangle, so one left showing would lie under or over the chosen
        // car's.
        stats.Hide();
        out.emplace_back(stats);
    }
    return out;
}

Menu::Lock& BuildLock(Engine::Scene& s) {
    // A badge in the showroom's upper corner, beside the car's figures: the car a player is
    // shopping for stays in full view.
    auto& lock = s.CreateObject(Objects::LockOverlay);
    // The icon and the text below use the same canvas coordinates as this badge, not offsets from
    // it: moving the badge means moving all three.
    lock.Add<Engine::UiRect>(Rect{365, 560, 170, 56});
    auto& face = lock.Add<Engine::UiImage>();
    face.color = Shade;
    face.sprite = "rounded";
    lock.Add<Engine::UiCanvasGroup>();
    auto& component = lock.Add<Menu::Lock>();
    Image(s, &lock, "LockIcon", {377, 568, 34, 40}, Gold, "lock");
    Text(s, &lock, "LockText", {415, 568, 112, 40}, "LOCKED", 24, Gold);
    return component;
}

}  // namespace

void BuildStandControls(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto stats = BuildStats(s, g.catalogue);
    g.lock = &BuildLock(s);

    auto& selection = s.CreateObject(Objects::CarSelection).Add<Menu::CarSelection>();
    selection._carsTransform = *g.stand;
    selection._carsData = GarageCarData(g.catalogue);
    selection._carsStats = stats;
    selection._offerCarIndex = g.catalogue.offer;
    selection._specialCarIndex = g.catalogue.special;
    g.selection = &selection;
    s.CreateObject("CarSelect").Add<Menu::CarSelectLink>()._carSelection = selection;
    s.CreateObject("StandRefresh").Add<StandRefresh>().selection = selection;
    auto& presenter = s.CreateObject("ShowroomPresenter").Add<ShowroomPresenter>();
    presenter.selection = selection;
    presenter.orbit = g.orbitRig;
    presenter.side = g.sideDrag;
    presenter.detail = g.detailTurn;
    // Lengths go in by catalogue order because the presenter looks them up by the selection's car
    // index; a car's length is its size along z.
    for (const auto& car : g.catalogue.cars) presenter.lengths.push_back(car.settings.size.z);

    // The arrows mirror each other about x = 640, each with its inner edge 170 units away.
    IconButton(s, nullptr, Objects::LeftArrow, {380, 330, 90, 110}, "arrow-left",
               CallOn<&Menu::CarSelection::SelectLeft>(selection));
    IconButton(s, nullptr, Objects::RightArrow, {810, 330, 90, 110}, "arrow-right",
               CallOn<&Menu::CarSelection::SelectRight>(selection));
}

}  // namespace Ravelo::Scenes
