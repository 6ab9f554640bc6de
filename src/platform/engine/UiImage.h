#pragma once
// An image: a colour or a named sprite, filled by a fill amount (a progress bar, an emptying circle).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class FillMethod { None, Horizontal, Radial };

class UiImage final : public Component {
public:
    std::string sprite;  // empty: a plain rectangle of the colour
    Color color = White;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.f;  // 0..1
    Vec2 textureOffset{0};   // scrolling backgrounds
};

}  // namespace Engine
