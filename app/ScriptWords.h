#pragma once
// Small text helpers the script parser and the command handlers share.
#include <charconv>
#include <string>
#include <string_view>

namespace App::ScriptWords {

inline std::string_view Trim(std::string_view s) {
    const char* blank = " \t\r\n";
    auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

inline std::string Quoted(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '"';
    quoted += s;
    quoted += '"';
    return quoted;
}

// The shortest text that reads back as the same number.
template <class T>
std::string Number(T v) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

template <class T>
bool ReadWhole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace App::ScriptWords
