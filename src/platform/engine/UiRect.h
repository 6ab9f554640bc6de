#pragma once
// The layout rect of a UI element in the 1280x720 reference canvas (lower-left origin, y up).
// Elements draw and take the pointer in (layer, scene order): later ones lie on top.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class UiRect final : public Component {
public:
    UiRect() = default;
    explicit UiRect(Rect r, int layer = 0) : rect(r), layer(layer) {}
    Rect rect;
    int layer = 0;
    // Whether the element catches the pointer (images and buttons do; set false for decoration).
    bool catchesPointer = true;
};

}  // namespace Engine
