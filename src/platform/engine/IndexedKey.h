#pragma once
// A preference key made of a prefix and an index: "Completed" + 3 is "Completed3". The index is
// written in invariant decimal digits: no padding, no separators, a leading minus sign for a
// negative index. The game's key table and the kit both build their indexed keys with it.
#include <charconv>
#include <string>
#include <string_view>

namespace Engine {

inline std::string IndexedKeyName(std::string_view prefix, int index) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string key(prefix);
    key.append(digits, end);
    return key;
}

}  // namespace Engine
