// The cultures' readers and writers of outside text: a saved date read back in the general form,
// and a time-span pattern. Input: one byte choosing the culture, eight bytes of ticks, then the
// text, used both as the date to read and as the pattern. Each gives a value or none; nothing
// else may happen.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/engine/Culture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    static const char* const Names[] = {"en-US", "en-GB", "de-DE", "fr-FR", "ru-RU"};
    const Engine::Culture* culture = data[0] % 6 == 5 ? &Engine::Culture::Invariant() : Engine::Culture::Find(Names[data[0] % 6]);
    if (!culture) culture = &Engine::Culture::Invariant();
    std::int64_t ticks = 0;
    std::memcpy(&ticks, data + 1, sizeof ticks);
    const std::string_view text(reinterpret_cast<const char*>(data + 9), size - 9);
    if (const auto parsed = culture->ParseGeneral(text)) culture->FormatGeneral(*parsed);
    Engine::FormatTimeSpan(ticks, text, *culture);
    return 0;
}
