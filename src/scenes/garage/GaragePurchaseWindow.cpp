// The purchase window, opened by the buy button: the price, a message when the wallet is short,
// where dollars come from, and confirm (taken away after a refusal) or cancel.
#include "garage/PurchaseWindow.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

void BuildPurchaseWindow(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& window = MakeWindow(s, Objects::PurchaseWindow, {390, 210, 500, 300}, "Buy this car");
    auto& purchase = window.Add<Menu::PurchaseWindow>();
    purchase._priceText = Text(s, &window, Objects::PurchasePrice, {410, 370, 460, 40}, "", 28);
    purchase._messageText = Text(s, &window, Objects::PurchaseMessage, {410, 325, 460, 36}, "", 26, Warning);
    purchase._hintText = Text(s, &window, Objects::PurchaseHint, {410, 292, 460, 28}, "", 22);
    purchase._priceTemplate = "Pay $ {0} for it?";
    auto& confirm = ColoredButton(s, &window, Objects::ConfirmPurchase, {420, 222, 210, 64}, "Buy", Gold,
                                  CallOn<&Menu::PurchaseWindow::Confirm>(purchase));
    purchase._confirmButton = confirm.Get<Engine::UiButton>();
    CloseButton(s, &window, Objects::CancelPurchase, {650, 222, 210, 64}, "Cancel",
                CallOn<&Menu::PurchaseWindow::Cancel>(purchase));
}

}  // namespace Ravelo::Scenes
