#pragma once
// The price of the shown car on its buy button. A car the wallet cannot pay for shows its price
// in the short colour and, on a label of its own, how many dollars are missing; the label follows
// the balance as it changes.
#include <string>

#include "garage/CarData.h"
#include "garage/CarSelection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class CarPriceLabel : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<CarSelection> _carSelection;
    Engine::Ref<Engine::UiText> _priceText;
    std::string _priceTemplate = "$ {0}";
    // May be left empty: then only the price's colour tells.
    Engine::Ref<Engine::UiText> _shortText;
    std::string _shortTemplate = "Need ${0} more";
    Engine::Color _affordableColor = Engine::White;
    Engine::Color _shortColor{1.0f, 0.3f, 0.25f, 1};
    // The button's face, toned down while the car is out of reach (may be left empty).
    Engine::Ref<Engine::UiImage> _face;
    Engine::Color _affordableFace = Engine::White;
    Engine::Color _shortFace = Engine::White;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Show(const CarData& data);
    void BalanceChanged(int dollars);
};

}  // namespace Ravelo::Menu
