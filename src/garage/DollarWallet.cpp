/*
 * Settles purchase requests against the kit's wallet. The price is spent first; the buyer is then
 * answered, the label redrawn and the events sent, with success last. A refusal answers false and
 * ends in the deficient event.
 */
#include "garage/DollarWallet.h"

#include "garage/Format.h"
#include "platform/kit/Wallet.h"

namespace Ravelo::Menu {

void DollarWallet::OnCreated() {
    CurrencyEvents::BuyOperation.Subscribe<&DollarWallet::TakeDollars>(this);
    CurrencyEvents::OnDollarsChanged.Subscribe<&DollarWallet::BalanceChanged>(this);
    ShowBalance();
}

void DollarWallet::OnDestroyed() {
    CurrencyEvents::BuyOperation.Unsubscribe<&DollarWallet::TakeDollars>(this);
    CurrencyEvents::OnDollarsChanged.Unsubscribe<&DollarWallet::BalanceChanged>(this);
}

// The sent amount is ignored, since the label reads the kit's balance itself.
void DollarWallet::BalanceChanged(int) { ShowBalance(); }

void DollarWallet::TakeDollars(int price, CurrencyEvents::BuyCallback callback) {
    if (!Kit::Wallet::Spend(price)) {
        callback(false);
        CurrencyEvents::SendDollarsDeficient();
        return;
    }
    callback(true);
    ShowBalance();
    CurrencyEvents::SendDollarsRemoved(price);
    // This also reaches BalanceChanged, which writes the same balance once more.
    CurrencyEvents::SendDollarsChanged(Kit::Wallet::Balance());
    // Grants the item: every enabled buy button runs its Buy.
    CurrencyEvents::SendDollarsSuccesfull();
}

void DollarWallet::ShowBalance() {
    if (_balanceText) _balanceText->text = FormatTemplate(_balanceTemplate, {Kit::Wallet::Balance()});
}

}  // namespace Ravelo::Menu
