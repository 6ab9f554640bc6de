/*
 * Chooses the price label's text and colour from the stored ownership key, on enabling and on the
 * end-of-choosing event.
 */
#include "garage/ListPriceLabel.h"

#include "garage/Format.h"
#include "garage/MenuUIEvents.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

// Subscribed until destruction, not until disabling.
void ListPriceLabel::OnCreated() { MenuUIEvents::OnEndChoosingCar.Subscribe<&ListPriceLabel::Refresh>(this); }
void ListPriceLabel::OnDestroyed() { MenuUIEvents::OnEndChoosingCar.Unsubscribe<&ListPriceLabel::Refresh>(this); }
void ListPriceLabel::OnEnabled() { Refresh(); }

void ListPriceLabel::Refresh() {
    if (!_priceText) return;
    const bool owned = State::Read(State::BoughtCar, _carSlot) == 1;
    _priceText->color = owned ? _ownedColor : _lockedColor;
    // Ownership is tested before the zero price, so an owned free car shows the owned text.
    if (owned) _priceText->text = _ownedText;
    else _priceText->text = _price == 0 ? _freeText : FormatTemplate(_priceTemplate, {_price});
}

}  // namespace Ravelo::Menu
