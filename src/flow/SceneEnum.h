#pragma once
// The targets of the scene router. A member's name is, letter for letter, the name of the scene
// it loads ("Garage", "City") and the mode text written to the mode preference ("Levels", "City").
#include <cstdint>
#include <string>
#include <string_view>

namespace Ravelo::Scenes {

enum class SceneEnum : std::int32_t {
    Garage = 0,
    Levels = 1,
    City = 2,
};

// The member's name; a value that names no member gives its decimal digits.
std::string ToText(SceneEnum scene);

// The member named exactly (case-sensitive) by text; a text that names no member gives
// SceneEnum(0), the mode the play scene falls back to.
SceneEnum SceneEnumFromText(std::string_view text);

}  // namespace Ravelo::Scenes
