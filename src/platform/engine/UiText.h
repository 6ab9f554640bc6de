#pragma once
// A text label.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };

class UiText final : public Component {
public:
    UiText() = default;
    explicit UiText(std::string t) : text(std::move(t)) {}
    std::string text;
    Color color = White;
    float size = 28;  // pixels of the reference canvas
    TextAlign align = TextAlign::Center;
};

}  // namespace Engine
