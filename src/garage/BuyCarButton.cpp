#include "garage/BuyCarButton.h"

namespace Ravelo::Menu {

void BuyCarButton::RewardedBuy() {
    BuyButton::RewardedBuy();
    Buy();
}

void BuyCarButton::Buy() {
    if (!_carSelection) return;
    State::Write(State::BoughtCar, _carSelection->GetCarIndex(), 1);
    MenuUIEvents::SendOnEndChoosingCar();
}

int BuyCarButton::GetPrice() {
    if (!_carSelection) return 0;
    auto at = static_cast<std::size_t>(_carSelection->GetCarIndex());
    return at < _carSelection->_carsData.size() ? _carSelection->_carsData[at].Price : 0;
}

}  // namespace Ravelo::Menu
