#pragma once
// A button: a press and release of the pointer on it, while it is the topmost element under the
// pointer and interactable, clicks it and calls its click listeners in order.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class UiButton : public Component {
public:
    bool interactable = true;
    // The menus' focus can rest on it (the driving controls, which act while held, say no).
    bool focusable = true;
    // It closes its window: Escape or the pad's B presses it while it is shown (UiFocus).
    bool closesWindow = false;
    SceneBoundEvent onClick;

    // Plays the click sound (unless clickSound is off), then the listeners.
    void Click();
    bool clickSound = true;
    bool IsPressed() const { return _pressed; }

private:
    friend class Ui;
    bool _pressed = false;
};

}  // namespace Engine
