#pragma once
// Composite format texts of the garage's labels: "{0}" takes the first argument, "{1}" the
// second; numbers are plain decimal digits whatever the device's language.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Ravelo::Menu {

inline std::string FormatTemplate(std::string_view format, std::initializer_list<long long> args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '9') {
            auto at = static_cast<std::size_t>(format[i + 1] - '0');
            if (at < args.size()) {
                out += std::to_string(*(args.begin() + at));
                i += 2;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace Ravelo::Menu
