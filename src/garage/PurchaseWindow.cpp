#include "garage/PurchaseWindow.h"

#include <utility>

#include "garage/CurrencyEvents.h"
#include "garage/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiImage.h"
#include "platform/kit/Wallet.h"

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
    if (auto old = std::exchange(_pending, {})) old(false);
    // A price the wallet cannot pay is not worth a question: the buy button's own line already
    // says how much is missing.
    if (price > Kit::Wallet::Balance()) {
        Close();
        if (callback) callback(false);
        return;
    }
    _pending = callback;
    if (_priceText) _priceText->text = FormatTemplate(_priceTemplate, {price});
    SetMessage("", "");
    SetConfirmable(true);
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

// Confirming again cannot succeed: only cancel is left.
void PurchaseWindow::SayDeficient() {
    SetMessage(_deficientMessage, _deficientHint);
    SetConfirmable(false);
}

void PurchaseWindow::Close() { DisablePopUp(); }

void PurchaseWindow::SetMessage(const std::string& text, const std::string& hint) {
    if (_messageText) _messageText->text = text;
    if (_hintText) _hintText->text = hint;
}

}  // namespace Ravelo::Menu

namespace Ravelo::Menu {

// A confirm that is taken away also looks faded.
void PurchaseWindow::SetConfirmable(bool on) {
    if (!_confirmButton) return;
    _confirmButton->interactable = on;
    if (auto* face = _confirmButton->Owner().Get<Engine::UiImage>()) face->color.a = on ? 1.0f : 0.35f;
    if (auto* label = _confirmButton->Owner().GetInTree<Engine::UiText>()) label->color.a = on ? 1.0f : 0.45f;
}

}  // namespace Ravelo::Menu
