/*
 * Shows whether the wallet covers the shown car, redrawing on a car switch, on a balance change
 * and once at the start. Each redraw reads the balance afresh, so no amount is kept here.
 */
#include "garage/CarPriceLabel.h"

#include "garage/CurrencyEvents.h"
#include "garage/Format.h"
#include "garage/MenuUIEvents.h"
#include "platform/kit/Wallet.h"

namespace Ravelo::Menu {

void CarPriceLabel::OnCreated() {
    MenuUIEvents::OnSwitchingCar.Subscribe<&CarPriceLabel::Show>(this);
    CurrencyEvents::OnDollarsChanged.Subscribe<&CarPriceLabel::BalanceChanged>(this);
}

void CarPriceLabel::OnDestroyed() {
    MenuUIEvents::OnSwitchingCar.Unsubscribe<&CarPriceLabel::Show>(this);
    CurrencyEvents::OnDollarsChanged.Unsubscribe<&CarPriceLabel::BalanceChanged>(this);
}

// The stand may have announced its first car before this label subscribed.
void CarPriceLabel::OnStarted() {
    if (const CarData* car = _carSelection ? _carSelection->ShownCarData() : nullptr) Show(*car);
}

// The amount sent with the event is ignored; the start-up path finds the shown car again and Show
// asks the wallet itself.
void CarPriceLabel::BalanceChanged(int) { OnStarted(); }

void CarPriceLabel::Show(const CarData& data) {
    // Price 500 with a balance of 350 leaves 150 missing; an exact match gives 0 and counts as
    // affordable.
    const int missing = data.Price - Kit::Wallet::Balance();
    if (_priceText) {
        _priceText->text = FormatTemplate(_priceTemplate, {data.Price});
        _priceText->color = missing > 0 ? _shortColor : _affordableColor;
    }
    if (_shortText) _shortText->text = missing > 0 ? FormatTemplate(_shortTemplate, {missing}) : "";
    if (_face) _face->color = missing > 0 ? _shortFace : _affordableFace;
}

}  // namespace Ravelo::Menu
