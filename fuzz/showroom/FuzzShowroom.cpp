// The garage showroom's file text: it parses, or the loader refuses it with its own error
// (std::runtime_error naming the file, the piece and the field). Any other exception, a crash or a
// sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "content/Showroom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto room = Ravelo::Scenes::ParseShowroom(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
        for (const auto& piece : room.pieces)
            if (piece.shape) Ravelo::Scenes::CopyPositions(piece);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
