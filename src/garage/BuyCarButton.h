#pragma once
// The buy button of the shown car: marks it owned.
#include <string_view>

#include "garage/BuyButton.h"
#include "garage/CarSelection.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

class BuyCarButton : public BuyButton {
public:
    // Set by the scene.
    Engine::Ref<CarSelection> _carSelection;

    static constexpr std::string_view BoughtKey = State::BoughtCar.prefix;

    void RewardedBuy() override;

protected:
    void Buy() override;
    int GetPrice() override;
};

}  // namespace Ravelo::Menu
