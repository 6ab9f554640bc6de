#pragma once
// Fades a UI subtree and decides whether it takes the pointer.
#include "platform/engine/Component.h"

namespace Engine {

class UiCanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool blocksTouches = true;  // false: the subtree lets the pointer through
    bool interactable = true;   // false: buttons of the subtree do not click
};

}  // namespace Engine
