/*
 * Marks the shown car's slot as bought and prices the purchase from the same selection; without a
 * shown car the price is 0.
 */
#include "garage/BuyCarButton.h"

namespace Ravelo::Menu {

void BuyCarButton::RewardedBuy() {
    BuyButton::RewardedBuy();
    Buy();
}

void BuyCarButton::Buy() {
    if (!_carSelection) return;
    State::Write(State::BoughtCar, _carSelection->GetCarSlot(), 1);
    MenuUIEvents::SendOnEndChoosingCar();
}

int BuyCarButton::GetPrice() {
    const CarData* car = _carSelection ? _carSelection->ShownCarData() : nullptr;
    return car ? car->Price : 0;
}

}  // namespace Ravelo::Menu
