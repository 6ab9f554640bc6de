/*
 * Converts scene values to names and back by searching one shared table, so both directions agree.
 */
#include "flow/SceneEnum.h"

#include <array>
#include <utility>

namespace Ravelo::Scenes {

namespace {
constexpr std::array<std::pair<SceneEnum, std::string_view>, 3> Names{{
    {SceneEnum::Garage, "Garage"},
    {SceneEnum::Levels, "Levels"},
    {SceneEnum::City, "City"},
}};
}  // namespace

std::string ToText(SceneEnum scene) {
    for (auto& [value, name] : Names)
        if (value == scene) return std::string(name);
    // A value outside the table, say 7, gives "7", which SceneEnumFromText would turn into Garage.
    return std::to_string(static_cast<std::int32_t>(scene));
}

SceneEnum SceneEnumFromText(std::string_view text) {
    for (auto& [value, name] : Names)
        if (name == text) return value;
    return SceneEnum{0};
}

}  // namespace Ravelo::Scenes
