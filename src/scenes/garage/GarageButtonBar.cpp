// The bar along the bottom: paint, the view arrows, buy (shown while the car on the stand is not
// owned, with its price) and play (which opens the race-type window).
#include "controls/CameraMove.h"
#include "garage/BuyCarButton.h"
#include "garage/CarPriceLabel.h"
#include "garage/CarSelection.h"
#include "garage/Lock.h"
#include "garage/MenuUIEvents.h"
#include "garage/PlayButton.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;
using Engine::SceneObject;

void BuildButtonBar(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& bar = MakePanel(s, nullptr, Objects::ButtonBar, {0, 0, Engine::CanvasWidth, 130}, Bar);
    g.buttonBar = &bar;
    ColoredButton(s, &bar, Objects::PaintButton, {30, 25, 220, 80}, "Paint", Quiet,
                  Menu::MenuUIEvents::SendCanvasSelectionButtonClicked);

    Controls::CameraMove& views = *g.views;
    views.LeftArrow = IconButton(s, &bar, Objects::ViewLeft, {290, 35, 70, 60}, "arrow-left",
                                 CallOn<&Controls::CameraMove::MoveLeft>(views));
    views.RightArrow = IconButton(s, &bar, Objects::ViewRight, {420, 35, 70, 60}, "arrow-right",
                                  CallOn<&Controls::CameraMove::MoveRight>(views));
    Text(s, &bar, "ViewLabel", {355, 45, 70, 40}, "View", 22);

    auto& buy = ColoredButton(s, &bar, Objects::BuyButton, {510, 25, 300, 80}, "", Gold, {}, 32);
    g.buyButton = &buy;
    buy.Add<Menu::BuyCarButton>()._carSelection = *g.selection;
    auto& price = buy.Add<Menu::CarPriceLabel>();
    price._carSelection = *g.selection;
    price._priceText = buy.GetInTree<Engine::UiText>();
    price._priceTemplate = "Buy  $ {0}";
    // Out of the wallet's reach the price turns red on a darker face, and a line above the
    // button says how much is missing.
    price._affordableColor = price._priceText->color;
    price._shortColor = Warning;
    price._face = buy.Get<Engine::UiImage>();
    price._affordableFace = Gold;
    price._shortFace = BarBack;
    price._shortText = Text(s, &buy, Objects::BuyShort, {510, 104, 300, 24}, "", 20, Warning);
    buy.Hide();
    // The lock's events follow ownership: a car not owned raises "deactivated" last, an owned one
    // "activated" last.
    g.lock->_specialCarDeactivated.AddListener(CallOn<&SceneObject::Show>(buy));
    g.lock->_specialCarActivated.AddListener(CallOn<&SceneObject::Hide>(buy));

    auto& play = ColoredButton(s, &bar, Objects::PlayButton, {1000, 20, 250, 90}, "PLAY", Go, {}, 40);
    g.playButton = &play;
    auto& playButton = play.Add<Menu::PlayButton>();
    play.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::PlayButton::ShowTypeOfRace>(playButton));
}

}  // namespace Ravelo::Scenes
