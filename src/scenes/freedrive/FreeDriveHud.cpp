// The free-drive HUD: the coin icon and counter, the clock, the flip button and the small map.
// The camera and pause buttons are the play scene's own, shared by both modes.
#include <string>

#include "controls/CityMap.h"
#include "controls/CounterCityCoin.h"
#include "controls/DestroyCoin.h"
#include "controls/IconPulse.h"
#include "controls/Timer.h"
#include "level/FlipButton.h"
#include "platform/engine/Animation.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "scenes/play/CityObjects.h"
#include "scenes/freedrive/FreeDrive.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;

// Rectangles are x, y, width and height. The icon, counter and clock lie inside HudBandRect, which
// spans 10 to 550 in x and 636 to 710 in y, so moving or widening one of them may mean changing
// the band too.
constexpr Engine::Rect IconRect{24, 652, 46, 46};
constexpr Engine::Rect CounterRect{78, 650, 150, 50};
constexpr Engine::Rect ClockRect{240, 650, 300, 50};
constexpr Engine::Rect HudBandRect{10, 636, 540, 74};
constexpr Engine::Rect FlipRect{1080, 300, 180, 70};
constexpr Engine::Rect MapRect{1070, 410, 190, 190};
constexpr float CoinClipSeconds = 0.6f;
constexpr float MapDot = 7, MapCarDot = 11;
constexpr Engine::Color MapGround{0.1f, 0.12f, 0.14f, 0.78f};
constexpr Engine::Color MapStreet{0.55f, 0.58f, 0.62f, 0.9f};
constexpr Engine::Color MapCarColor{0.2f, 0.85f, 1.0f, 1};

Engine::SceneObject& Image(Engine::Scene& s, Engine::SceneObject& parent, std::string name, Engine::Rect r,
                           Engine::Color c, const char* sprite = "") {
    auto& o = MakePanel(s, &parent, std::move(name), r, c);
    // MakePanel must have put a UiImage on the panel, as the sprite is set through it at once.
    o.Get<Engine::UiImage>()->sprite = sprite;
    return o;
}

void BuildMap(Engine::Scene& s, Engine::SceneObject& hud, const FreeDriveData& data,
              const std::vector<Engine::SceneObject*>& coins, const MapLayout& layout) {
    auto& frame = Image(s, hud, Objects::CityMap, MapRect, MapGround);
    auto& map = frame.Add<Controls::CityMap>();
    // Bounds and area are set before the ToCanvas calls below, which turn ground places into
    // canvas ones for the streets and dots.
    map.worldMin = layout.worldMin;
    map.worldMax = layout.worldMax;
    map.area = MapRect;
    for (const auto& [lo, hi] : layout.streets) Image(s, frame, "MapStreet", map.ToCanvas(lo, hi), MapStreet);
    for (std::size_t i = 0; i < data.coins.size(); ++i) {
        const CoinData& c = data.coins[i];
        const Engine::Vec2 at = map.ToCanvas(c.position);
        // The corner is half a dot back from the coin's place, which centres the dot: a place at
        // 1100, 500 gives a corner at 1096.5, 496.5.
        auto& dot = Image(s, frame, Objects::MapCoinPrefix + std::to_string(c.index),
                          {at.x - MapDot / 2, at.y - MapDot / 2, MapDot, MapDot}, {1.0f, 0.8f, 0.15f, 1}, "circle");
        // Pairs by position in the list, not by the coin's index, so coins must follow the order
        // of data.coins and be no shorter, as BuildCoins makes it.
        map.coins.push_back({coins[i], dot});
    }
    // The corner 0, 0 lies outside MapRect; the map gets the dot's UiRect to place it by.
    map.carDot = Image(s, frame, Objects::MapCar, {0, 0, MapCarDot, MapCarDot}, MapCarColor, "circle")
                     .Get<Engine::UiRect>();
}

}  // namespace

Engine::SceneObject& BuildFreeDriveHud(Engine::Scene& scene, Engine::SceneObject& root, const FreeDriveData& data,
                                       const std::vector<Engine::SceneObject*>& coins, const MapLayout& layout) {
    auto& hud = scene.CreateObject(Objects::FreeDriveHud, &root);
    // A dark band under the coins and the clock, as under the career's row.
    Image(scene, hud, "HudBand", HudBandRect, {0, 0, 0, 0.35f}, "rounded");

    // The object and its clip take their names from DestroyCoin's constants, so both sides agree
    // on them.
    auto& icon = Image(scene, hud, Controls::DestroyCoin::CoinIconName, IconRect, {1.0f, 0.78f, 0.12f, 1}, "circle");
    icon.Add<Engine::ClipPlayer>().clips = {{Controls::DestroyCoin::CoinClip, CoinClipSeconds, {}}};
    icon.Add<Controls::IconPulse>();
    auto& counter = MakeLabel(scene, &hud, Objects::CoinCounter, CounterRect, "", 34);
    counter.Get<Engine::UiText>()->align = Engine::TextAlign::Left;
    auto& count = counter.Add<Controls::CounterCityCoin>();
    count.ScoreCoinCityText = counter.Get<Engine::UiText>();
    // The total is the length of the same list that the map's dots are made from.
    count.AllCoins = static_cast<int>(data.coins.size());

    auto& clock = MakeLabel(scene, &hud, Objects::FreeDriveClock, ClockRect, "", 30);
    clock.Add<Controls::Timer>().timerLabel = clock.Get<Engine::UiText>();

    // The flip button acts on the car flip of the car; the HUD shows and hides it.
    auto& button = MakeButton(scene, &hud, Objects::FlipButton, FlipRect, "Flip");
    // The component sits on the HUD, not on the button it shows and hides, so hiding the button
    // leaves the object that must show it again enabled.
    auto& flip = hud.Add<Game::FlipButton>();
    flip._button = button.Owner();
    button.onClick.AddListener(CallOn<&Game::FlipButton::Flip>(flip));

    BuildMap(scene, hud, data, coins, layout);
    return hud;
}

}  // namespace Ravelo::Scenes
