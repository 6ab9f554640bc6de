#pragma once
// The garage's wallet: answers purchase requests from the kit's dollar balance and shows the
// balance on a label, again whenever the balance changes (a collected reward).
#include <string>

#include "garage/CurrencyEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class DollarWallet : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiText> _balanceText;
    std::string _balanceTemplate = "$ {0}";

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void TakeDollars(int price, CurrencyEvents::BuyCallback callback);
    void ShowBalance();
    void BalanceChanged(int dollars);
};

}  // namespace Ravelo::Menu
