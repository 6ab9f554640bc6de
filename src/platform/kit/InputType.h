#pragma once
// The kit's control schemes: keys and axes, or the on-screen controls.
#include <cstdint>

namespace Kit {

enum class InputType : std::int32_t {
    Keyboard = 0,
    Mobile = 1,
};

}  // namespace Kit
