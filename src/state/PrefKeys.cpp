/*
 * Builds the text of numbered preference keys and the current-time default for a missing key.
 */
#include "state/PrefKeys.h"

#include <charconv>

#include "platform/engine/Culture.h"
#include "platform/engine/WallClock.h"

namespace Ravelo::State {

std::string Indexed(std::string_view prefix, int index) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion can't run out
    // of room.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string key(prefix);
    key.append(digits, end);
    return key;
}

std::string NowTextKey::Fallback() const { return Engine::Culture::Current().FormatGeneral(Engine::WallClock::Now()); }

}  // namespace Ravelo::State
