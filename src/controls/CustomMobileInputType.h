#pragma once
// The on-screen control layouts a level can ask for. There is no value 2.
#include <cstdint>

namespace Ravelo::Controls {

enum class CustomMobileInputType : std::int32_t {
    MobileSteer = 0,
    MobileArrows = 1,
    Keyboard = 3,
};

}  // namespace Ravelo::Controls
