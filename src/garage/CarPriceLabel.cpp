#include "garage/CarPriceLabel.h"

#include "garage/Format.h"
#include "garage/MenuUIEvents.h"

namespace Ravelo::Menu {

void CarPriceLabel::OnCreated() { MenuUIEvents::OnSwitchingCar.Subscribe<&CarPriceLabel::Show>(this); }
void CarPriceLabel::OnDestroyed() { MenuUIEvents::OnSwitchingCar.Unsubscribe<&CarPriceLabel::Show>(this); }

// The stand may have announced its first car before this label subscribed.
void CarPriceLabel::OnStarted() {
    if (const CarData* car = _carSelection ? _carSelection->ShownCarData() : nullptr) Show(*car);
}

void CarPriceLabel::Show(const CarData& data) {
    if (_priceText) _priceText->text = FormatTemplate(_priceTemplate, {data.Price});
}

}  // namespace Ravelo::Menu
