#pragma once
// The paint picker: stores the chosen colour for the kit's car being painted and paints the car.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Ravelo::Menu {

class ColorPicker : public Engine::Component {
public:
    // Set by the scene; a colour's position is its colour id. The kit's paint holders keep the
    // same colours in the same order.
    std::vector<Engine::Color> Colors;

    void SetColor(int id);
};

}  // namespace Ravelo::Menu
