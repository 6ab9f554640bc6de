// A level file's text: it parses, or the loader refuses it with its own error (std::runtime_error
// naming the file, the level and the field). Any other exception, a crash or a sanitizer report is
// a finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "../PropKinds.h"
#include "content/Levels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Ravelo::Game::ParseLevels(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", FuzzPropKinds());
    } catch (const std::runtime_error&) {
    }
    return 0;
}
