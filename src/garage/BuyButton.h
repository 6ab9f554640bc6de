#pragma once
// A button that buys something: a tap asks for confirmation of the price, a confirmation asks
// the wallet for the dollars, and the wallet's success event grants the item.
#include "garage/MenuUIEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/UiButton.h"

namespace Ravelo::Menu {

class BuyButton : public Engine::Component {
public:
    // Set by the scene; may have no listener.
    Engine::SceneBoundEvent _purchaseSuccessful;
    Engine::SceneBoundEvent _purchaseFailed;

    // A purchase granted without dollars (a watched advert).
    virtual void RewardedBuy() { _purchaseSuccessful.Invoke(); }

protected:
    virtual void Buy() {}
    virtual int GetPrice() = 0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Clicked();
    void Confirmed(bool result);
    void Answered(bool result);

    Engine::Ref<Engine::UiButton> _button;
};

}  // namespace Ravelo::Menu
