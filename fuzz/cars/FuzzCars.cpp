// A car catalogue file: it loads, or the loader refuses it with its own error (std::runtime_error
// naming the file and the field). Any other exception, a crash or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../Scratch.h"
#include "content/Cars.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loader reads a file, rewritten for each input.
    static const ScratchDir dir("parking-fuzz-cars");
    static const std::string path = (dir.Path() / "cars.json").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        Ravelo::Menu::LoadCarCatalogue(path);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
