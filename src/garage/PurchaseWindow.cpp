#include "garage/PurchaseWindow.h"

#include <utility>

#include "garage/CurrencyEvents.h"
#include "garage/Format.h"

namespace Ravelo::Menu {

void PurchaseWindow::OnCreated() {
    MenuUIEvents::OnPurchaseConfirmation.Subscribe<&PurchaseWindow::Ask>(this);
    CurrencyEvents::OnDollarsDeficient.Subscribe<&PurchaseWindow::SayDeficient>(this);
    CurrencyEvents::OnDollarsSuccesfull.Subscribe<&PurchaseWindow::Close>(this);
    DisablePopUp();
}

void PurchaseWindow::OnDestroyed() {
    MenuUIEvents::OnPurchaseConfirmation.Unsubscribe<&PurchaseWindow::Ask>(this);
    CurrencyEvents::OnDollarsDeficient.Unsubscribe<&PurchaseWindow::SayDeficient>(this);
    CurrencyEvents::OnDollarsSuccesfull.Unsubscribe<&PurchaseWindow::Close>(this);
}

void PurchaseWindow::Ask(int price, MenuUIEvents::PurchaseCallback callback) {
    // A new question replaces an unanswered one, which ends that purchase.
    if (auto old = std::exchange(_pending, callback)) old(false);
    if (_priceText) _priceText->text = FormatTemplate(_priceTemplate, {price});
    SetMessage("");
    EnablePopUp();
}

// The window stays open until the wallet has answered: on success it closes, on a refusal it
// shows why.
void PurchaseWindow::Confirm() {
    if (auto answer = std::exchange(_pending, {})) answer(true);
}

void PurchaseWindow::Cancel() {
    if (auto answer = std::exchange(_pending, {})) answer(false);
    Close();
}

void PurchaseWindow::SayDeficient() { SetMessage(_deficientMessage); }

void PurchaseWindow::Close() { DisablePopUp(); }

void PurchaseWindow::SetMessage(const std::string& text) {
    if (_messageText) _messageText->text = text;
}

}  // namespace Ravelo::Menu
