#pragma once
// The price of the shown car on its buy button.
#include <string>

#include "garage/CarData.h"
#include "garage/CarSelection.h"
#include "platform/engine/Component.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class CarPriceLabel : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<CarSelection> _carSelection;
    Engine::Ref<Engine::UiText> _priceText;
    std::string _priceTemplate = "$ {0}";

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Show(const CarData& data);
};

}  // namespace Ravelo::Menu
