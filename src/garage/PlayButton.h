#pragma once
// The garage's play button: opens the race-type window, and is shown only for an owned car.
#include "flow/PopUp.h"
#include "platform/engine/UiButton.h"

namespace Ravelo::Menu {

class PlayButton : public PopUp {
public:
    void ShowTypeOfRace();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Activate() { Owner().Show(); }
    void Disable() { Owner().Hide(); }

    Engine::Ref<Engine::UiButton> _button;
};

}  // namespace Ravelo::Menu
