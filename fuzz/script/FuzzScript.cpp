// A playtest script's text: parsing it either fills the script or names the first bad line;
// nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScriptParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    App::Script script;
    std::string error;
    App::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", script, error);
    return 0;
}
