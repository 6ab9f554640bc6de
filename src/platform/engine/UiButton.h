#pragma once
// A button: a press and release of the pointer on it, while it is the topmost element under the
// pointer and interactable, clicks it and calls its click listeners in order.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Engine {

class UiButton : public Component {
public:
    bool interactable = true;
    SceneBoundEvent onClick;

    void Click() { onClick.Invoke(); }
    bool IsPressed() const { return _pressed; }

private:
    friend class Ui;
    bool _pressed = false;
};

}  // namespace Engine
