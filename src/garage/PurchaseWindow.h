#pragma once
// The purchase confirmation window: shows the price asked by a buy button and answers it with
// the player's choice. A price over the wallet's balance is refused at once, without the window;
// when the wallet still lacks the dollars after a confirmation (the balance fell meanwhile) it
// says so, says where dollars come from, and takes its confirm away until the next question.
#include <string>

#include "flow/PopUp.h"
#include "garage/MenuUIEvents.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class PurchaseWindow : public PopUp {
public:
    // Set by the scene.
    Engine::Ref<Engine::UiText> _priceText;
    Engine::Ref<Engine::UiText> _messageText;
    std::string _priceTemplate = "Buy this car for $ {0}?";
    std::string _deficientMessage = "Not enough dollars";
    Engine::Ref<Engine::UiText> _hintText;
    std::string _deficientHint = "Dollars are earned in the career";
    Engine::Ref<Engine::UiButton> _confirmButton;

    // The window's two controls.
    void Confirm();
    void Cancel();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Ask(int price, MenuUIEvents::PurchaseCallback callback);
    void SayDeficient();
    void Close();
    void SetMessage(const std::string& text, const std::string& hint);
    void SetConfirmable(bool on);

    MenuUIEvents::PurchaseCallback _pending;
};

}  // namespace Ravelo::Menu
