#pragma once
// The paint of a car: restores the colour stored for the car when it starts.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/kit/KitKeys.h"

namespace Kit {

class PaintHolder : public Engine::Component {
public:
    // Written by the game's paint picker as this prefix + the car id.
    static constexpr const char* ColorKeyPrefix = Keys::CarColor;
    static constexpr int RestoredColors = 8;

    std::string carId = "0";
    // The palette, in the order of the game's picker.
    std::vector<Engine::Color> colors;
    Engine::MaterialPtr paint;

protected:
    void OnStarted() override;
};

}  // namespace Kit
