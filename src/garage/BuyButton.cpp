#include "garage/BuyButton.h"

#include "garage/CurrencyEvents.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Menu {

void BuyButton::OnCreated() {
    _button = Owner().Get<Engine::UiButton>();
    if (_button) _button->onClick.AddListener([this] { Clicked(); });
}

// Subscribed through the base's slot, so the event reaches the most derived Buy.
void BuyButton::OnEnabled() { CurrencyEvents::OnDollarsSuccesfull.Subscribe<&BuyButton::Buy>(this); }
void BuyButton::OnDisabled() { CurrencyEvents::OnDollarsSuccesfull.Unsubscribe<&BuyButton::Buy>(this); }

void BuyButton::Clicked() {
    MenuUIEvents::SendPurchaseConfirmation(GetPrice(), MenuUIEvents::PurchaseCallback::Bind<&BuyButton::Confirmed>(this));
}

void BuyButton::Confirmed(bool result) {
    if (!result) return;
    // The price of the moment of confirmation: the shown car may have changed since the tap.
    CurrencyEvents::TryBuy(GetPrice(), CurrencyEvents::BuyCallback::Bind<&BuyButton::Answered>(this));
}

void BuyButton::Answered(bool result) {
    if (result) _purchaseSuccessful.Invoke();
    else _purchaseFailed.Invoke();
}

}  // namespace Ravelo::Menu
