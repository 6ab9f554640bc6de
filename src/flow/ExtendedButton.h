#pragma once
// A button that can lock itself after a click, or for a number of seconds of real time.
#include "platform/engine/UiButton.h"

namespace Ravelo {

class ExtendedButton : public Engine::UiButton {
public:
    // When true, the first click makes the button non-interactable.
    bool DisableOnClick = false;

    void Disable() { interactable = false; }
    // Locks the button for seconds of real time (it runs on while the time scale is 0).
    void DisableForSeconds(float seconds);

protected:
    void OnEnabled() override;

private:
    static Engine::Routine Lock(ExtendedButton* button, float seconds);
};

class IShowPopUpButton {
public:
    virtual ~IShowPopUpButton() = default;
    virtual void ShowPopUp() = 0;
};

class IHidePopUpButton {
public:
    virtual ~IHidePopUpButton() = default;
    virtual void HidePopUp() = 0;
};

}  // namespace Ravelo
