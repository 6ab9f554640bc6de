#include "garage/CarPriceLabel.h"

#include "garage/Format.h"
#include "garage/MenuUIEvents.h"

namespace Ravelo::Menu {

void CarPriceLabel::OnCreated() { MenuUIEvents::OnSwitchingCar.Subscribe<&CarPriceLabel::Show>(this); }
void CarPriceLabel::OnDestroyed() { MenuUIEvents::OnSwitchingCar.Unsubscribe<&CarPriceLabel::Show>(this); }

// The stand may have announced its first car before this label subscribed.
void CarPriceLabel::OnStarted() {
    if (!_carSelection) return;
    auto at = static_cast<std::size_t>(_carSelection->GetCarIndex());
    if (at < _carSelection->_carsData.size()) Show(_carSelection->_carsData[at]);
}

void CarPriceLabel::Show(const CarData& data) {
    if (_priceText) _priceText->text = FormatTemplate(_priceTemplate, {data.Price});
}

}  // namespace Ravelo::Menu
