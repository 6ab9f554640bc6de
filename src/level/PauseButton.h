#pragma once
// The play scene's pause button: asks for the leave window. It does not stop the clock.
#include "flow/ExtendedButton.h"
#include "platform/engine/Component.h"

namespace Ravelo::Game {

class PauseButton : public Engine::Component, public IShowPopUpButton {
public:
    void ShowPopUp() override;
};

}  // namespace Ravelo::Game
