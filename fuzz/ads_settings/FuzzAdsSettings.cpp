// The ad SDK's settings file: it reads, or the reader refuses it with its own error
// (std::runtime_error naming the file and the field). Any other exception, a crash or a sanitizer
// report is a finding.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../Scratch.h"
#include "platform/adsdk/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDir dir("parking-fuzz-ads");
    static const std::string path = (dir.Path() / "ads.json").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        AdSdk::ReadSettings(path);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
