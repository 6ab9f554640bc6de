#pragma once
// The price line of a car's stats panel: the price, dimmed, while the car is not owned (the lock's
// badge says why), "Owned" once it is. It reads the ownership key each time its panel shows and
// again when a purchase ends.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class ListPriceLabel : public Engine::Component {
public:
    // Set by the scene.
    int _carSlot = 0;  // the car's save slot
    int _price = 0;  // dollars
    Engine::Ref<Engine::UiText> _priceText;
    std::string _priceTemplate = "$ {0}";
    std::string _freeText = "Free";
    std::string _ownedText = "Owned";
    Engine::Color _ownedColor = Engine::White;
    Engine::Color _lockedColor = Engine::White;  // the price of a car not owned

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void Refresh();
};

}  // namespace Ravelo::Menu
