#pragma once
// The leave window's cancel button: closes the window and play goes on.
#include "flow/ExtendedButton.h"
#include "platform/engine/Component.h"

namespace Ravelo::Game {

class LeaveCancelButton : public Engine::Component, public IHidePopUpButton {
public:
    void HidePopUp() override;
};

}  // namespace Ravelo::Game
