#pragma once
// Cultures: how dates, times and time spans are written and read in the player's language and
// region. The current culture comes from the locale environment (LC_ALL, else LC_TIME, else
// LANG: "de_DE.UTF-8" is de-DE); "C", "POSIX", an empty or an unknown locale give the invariant
// culture, and a known language in an unknown region that language's main culture.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/WallClock.h"

namespace Engine {

class Culture {
public:
    std::string name;           // "" for the invariant culture, else "en-US" and the like
    std::string shortDate;      // "M/d/yyyy": d dd M MM yyyy, other characters literal
    std::string longTime;       // "h:mm:ss tt": h hh H HH mm ss tt, other characters literal
    std::string am, pm;         // the designators tt stands for
    char decimalSeparator = '.';

    // The general date-and-time form: the short date, a space, the long time (whole seconds).
    std::string FormatGeneral(const LocalDateTime& t) const;
    // Reads text written in the general form; none when it does not parse or names no real date.
    std::optional<LocalDateTime> ParseGeneral(std::string_view text) const;

    static const Culture& Invariant();
    // A culture by name ("en-US", "de-DE", ...); null when unknown.
    static const Culture* Find(std::string_view name);
    // The culture of a POSIX locale name ("fr_FR.UTF-8@euro" is fr-FR).
    static const Culture& ForLocale(std::string_view locale);
    // The culture of the environment, read at each call.
    static const Culture& Current();
};

// A UTC moment in the invariant form of ISO 8601, "2027-01-03T04:05:06Z" (whole seconds), which
// reads back the same in every culture.
std::string FormatIsoUtc(const LocalDateTime& utc);
// Reads exactly that form; none for any other text or no real date.
std::optional<LocalDateTime> ParseIsoUtc(std::string_view text);

// A time span of ticks (100 ns) written with a time-span pattern: the standard "c" (also "t",
// "T"): [-][d.]hh:mm:ss[.fffffff]; "g": [-][d:]h:mm:ss[.FFFFFFF]; "G": [-]d:hh:mm:ss.fffffff
// (the culture's decimal separator in "g" and "G"); or a custom pattern of d..dddddddd, h, hh,
// m, mm, s, ss, f..fffffff, F..FFFFFFF, with literals escaped by a backslash or quoted ('...' or
// "..."), and %x for a single specifier. None for a pattern that is not valid.
std::optional<std::string> FormatTimeSpan(std::int64_t ticks, std::string_view pattern, const Culture& culture);
inline constexpr std::int64_t TicksPerSecond = 10'000'000;

}  // namespace Engine
