/*
 * Writes and reads dates, times and time spans by small patterns whose letters stand for fields. A
 * table of cultures supplies the patterns, and FormatPart and ParsePart walk them run by run, so
 * that one pattern serves both directions. ParseGeneral gathers raw fields first, then settles the
 * twelve-hour clock and checks that the date exists. The ISO form has a fixed shape and uses no
 * culture. Time spans are split into a sign and parts, which the standard forms or a custom
 * pattern then put together.
 */
#include "platform/engine/Culture.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

// Invariant() takes the first entry, so that one must stay in front. Find gives out pointers into
// this table, which stay valid because it is static and constant.
const std::array<Culture, 6>& Cultures() {
    static const std::array<Culture, 6> all{{
        {"", "MM/dd/yyyy", "HH:mm:ss", "AM", "PM", '.'},
        {"en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", '.'},
        {"en-GB", "dd/MM/yyyy", "HH:mm:ss", "am", "pm", '.'},
        {"de-DE", "dd.MM.yyyy", "HH:mm:ss", "", "", ','},
        {"fr-FR", "dd/MM/yyyy", "HH:mm:ss", "", "", ','},
        {"ru-RU", "dd.MM.yyyy", "H:mm:ss", "", "", ','},
    }};
    return all;
}

// The main culture of a language, for a region the game does not know.
const Culture* ForLanguage(std::string_view language) {
    if (language == "en") return Culture::Find("en-US");
    if (language == "de") return Culture::Find("de-DE");
    if (language == "fr") return Culture::Find("fr-FR");
    if (language == "ru") return Culture::Find("ru-RU");
    return nullptr;
}

// Counts equal characters from i, which must lie inside p: "dd.MM" gives 2 at 0 and 1 at 2. The
// result is at least 1, so the loops that step by it move on.
std::size_t Run(std::string_view p, std::size_t i) {
    std::size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i]) ++n;
    return n;
}

// The width is a minimum and cuts nothing: 7 at width 2 becomes "07", while 2027 at width 1 stays
// "2027".
std::string Padded(long long v, std::size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// The month must be 1 to 12, as it indexes the table; the callers test it earlier in the same
// condition. 2000 and 2024 are leap years, 1900 is not.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Writes t by a date or time pattern of the culture.
void FormatPart(std::string& out, std::string_view p, const LocalDateTime& t, const Culture& c) {
    for (std::size_t i = 0; i < p.size();) {
        std::size_t n = Run(p, i);
        switch (p[i]) {
        case 'd': out += Padded(t.day, n); break;
        case 'M': out += Padded(t.month, n); break;
        case 'y': out += Padded(t.year, n); break;
        case 'H': out += Padded(t.hour, n); break;
        // Midnight and noon are both 12 on this clock: hour 0 gives 12, 12 gives 12, and 13 gives
        // 1.
        case 'h': out += Padded(t.hour % 12 == 0 ? 12 : t.hour % 12, n); break;
        case 'm': out += Padded(t.minute, n); break;
        case 's': out += Padded(t.second, n); break;
        case 't': out += t.hour < 12 ? c.am : c.pm; break;
        default: out.append(n, p[i]); break;
        }
        i += n;
    }
}

// Compares without regard to case, so "pm" is read where the culture writes "PM". The casts matter
// because tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Reads text by a pattern; pos moves past what was read.
bool ParsePart(std::string_view text, std::size_t& pos, std::string_view p, const Culture& c, LocalDateTime& t,
               int& twelveHour, int& designator) {
    for (std::size_t i = 0; i < p.size();) {
        const std::size_t n = Run(p, i);
        const char f = p[i];
        i += n;
        if (f == 't') {
            // An empty designator is passed over, as it would otherwise match at any position.
            if (!c.am.empty() && pos + c.am.size() <= text.size() && SameText(text.substr(pos, c.am.size()), c.am)) {
                designator = 0;
                pos += c.am.size();
            } else if (!c.pm.empty() && pos + c.pm.size() <= text.size() &&
                       SameText(text.substr(pos, c.pm.size()), c.pm)) {
                designator = 1;
                pos += c.pm.size();
            } else {
                return false;
            }
            continue;
        }
        if (f == 'd' || f == 'M' || f == 'y' || f == 'H' || f == 'h' || f == 'm' || f == 's') {
            // The pattern's own letter count is not used here: "d" and "dd" both take one or two
            // digits, so "1/3/2027" and "01/03/2027" read alike in en-US. The year needs exactly
            // four. The cap also keeps v far from overflowing.
            std::size_t maxDigits = f == 'y' ? 4 : 2;
            std::size_t start = pos;
            int v = 0;
            while (pos < text.size() && pos - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos])))
                v = v * 10 + (text[pos++] - '0');
            std::size_t digits = pos - start;
            if (digits == 0 || (f == 'y' && digits != 4)) return false;
            switch (f) {
            case 'd': t.day = v; break;
            case 'M': t.month = v; break;
            case 'y': t.year = v; break;
            case 'H': t.hour = v; break;
            // Kept apart from t.hour because the designator comes later in the text; ParseGeneral
            // joins the two.
            case 'h': twelveHour = v; break;
            case 'm': t.minute = v; break;
            case 's': t.second = v; break;
            }
            continue;
        }
        // Literal characters; a space also matches any run of spaces.
        for (std::size_t k = 0; k < n; ++k) {
            if (f == ' ') {
                if (pos >= text.size() || text[pos] != ' ') return false;
                while (pos < text.size() && text[pos] == ' ') ++pos;
            } else {
                if (pos >= text.size() || text[pos] != f) return false;
                ++pos;
            }
        }
    }
    return true;
}

}  // namespace

std::string Culture::FormatGeneral(const LocalDateTime& t) const {
    std::string out;
    FormatPart(out, shortDate, t, *this);
    out += ' ';
    FormatPart(out, longTime, t, *this);
    return out;
}

std::optional<LocalDateTime> Culture::ParseGeneral(std::string_view text) const {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    LocalDateTime t;
    // -1 means that the pattern had no such field, so a 24-hour culture skips the conversion
    // below.
    int twelveHour = -1, designator = -1;
    std::size_t pos = 0;
    std::string pattern = shortDate + " " + longTime;
    // Text left over after the pattern is a failure too, not something to ignore.
    if (!ParsePart(text, pos, pattern, *this, t, twelveHour, designator) || pos != text.size()) return std::nullopt;
    if (twelveHour >= 0) {
        if (twelveHour < 1 || twelveHour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM is 0, 12 PM is
        // 12, and 3 PM is 15.
        t.hour = twelveHour % 12 + (designator == 1 ? 12 : 0);
    }
    // The order counts: the month is checked before DaysIn uses it as an index.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

// The widths are minimums, so a year past 9999 would take a fifth digit, and ParseIsoUtc would
// refuse the text for its length.
std::string FormatIsoUtc(const LocalDateTime& utc) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day, utc.hour, utc.minute,
                  utc.second);
    return text;
}

std::optional<LocalDateTime> ParseIsoUtc(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ssZ: digits where the pattern has 'd', the rest literal.
    static constexpr std::string_view Shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != Shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        if (Shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != Shape[i])
            return std::nullopt;
    // Needs no checks of its own, since the loop above has found a digit at each place read here.
    const auto number = [&](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t i = at; i < at + digits; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

const Culture& Culture::Invariant() { return Cultures()[0]; }

const Culture* Culture::Find(std::string_view name) {
    for (auto& c : Cultures())
        if (c.name == name) return &c;
    return nullptr;
}

// Tries the exact culture, then the language. "en_AU.UTF-8" becomes "en-AU", which is not in the
// table, so "en" leads to en-US; "pt_BR" matches neither and gives the invariant culture.
const Culture& Culture::ForLocale(std::string_view locale) {
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return Invariant();
    std::string name(base);
    for (auto& ch : name)
        if (ch == '_') ch = '-';
    if (const Culture* c = Find(name)) return *c;
    if (const Culture* c = ForLanguage(base.substr(0, base.find_first_of("_-")))) return *c;
    return Invariant();
}

const Culture& Culture::Current() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset. The first one with a value decides, even if its
        // locale is unknown: LC_ALL=C gives the invariant culture whatever LANG says.
        if (v && *v) return ForLocale(v);
    }
    return Invariant();
}

namespace {

struct SpanParts {
    bool negative;
    long long days, hours, minutes, seconds, fraction;  // fraction: 7 digits of ticks
};

// Hours, minutes and seconds are remainders, and days take all that is left. 937,845,000,000 ticks
// are 93784 whole seconds and a fraction of 5,000,000: 1 day, 2 hours, 3 minutes and 4.5 seconds.
SpanParts Split(std::int64_t ticks) {
    SpanParts p{};
    p.negative = ticks < 0;
    // The magnitude, read without overflowing at the most negative value.
    std::uint64_t t = p.negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    p.fraction = static_cast<long long>(t % TicksPerSecond);
    std::uint64_t secs = t / TicksPerSecond;
    p.seconds = static_cast<long long>(secs % 60);
    p.minutes = static_cast<long long>(secs / 60 % 60);
    p.hours = static_cast<long long>(secs / 3600 % 24);
    p.days = static_cast<long long>(secs / 86400);
    return p;
}

// Padding to seven digits comes first, because leading zeros carry the value: 50,000 ticks are
// "0050000", and three digits of that are "005". Further digits are cut off, not rounded. With
// trim a zero fraction becomes empty.
std::string Fraction(long long fraction, std::size_t digits, bool trim) {
    std::string s = Padded(fraction, 7).substr(0, digits);
    if (trim)
        while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

// Writes the parts by a custom pattern and gives none at the first thing it cannot read. The sign
// is not written, so a span and its negative come out alike; a caller who needs it must add it.
std::optional<std::string> Custom(const SpanParts& p, std::string_view f) {
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        char c = f[i];
        if (c == '\\') {
            if (i + 1 >= f.size()) return std::nullopt;
            out += f[i + 1];
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            // The quote ends at the next mark of the same kind, so the other kind may stand
            // inside, and a backslash in between is plain text.
            std::size_t end = f.find(c, i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            out.append(f.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '%') {
            // A single specifier standing alone: "%h".
            if (i + 1 >= f.size() || f[i + 1] == '%') return std::nullopt;
            // Just the sign is skipped, and the next turn reads the specifier. It makes "%h" two
            // characters long, which gets it past the single-letter test in FormatTimeSpan that
            // refuses "h".
            ++i;
            continue;
        }
        std::size_t n = Run(f, i);
        switch (c) {
        case 'd':
            // Eight digits are enough for the longest span that 64-bit ticks can hold, 10675199
            // days.
            if (n > 8) return std::nullopt;
            out += Padded(p.days, n);
            break;
        case 'h':
        case 'm':
        case 's': {
            if (n > 2) return std::nullopt;
            long long v = c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds;
            out += Padded(v, n);
            break;
        }
        case 'f':
        case 'F':
            if (n > 7) return std::nullopt;
            out += Fraction(p.fraction, n, c == 'F');
            break;
        // Separators must be escaped or quoted: a bare colon ends up here and makes the whole
        // pattern invalid.
        default: return std::nullopt;
        }
        i += n;
    }
    return out;
}

}  // namespace

std::optional<std::string> FormatTimeSpan(std::int64_t ticks, std::string_view pattern, const Culture& culture) {
    SpanParts p = Split(ticks);
    std::string sign = p.negative ? "-" : "";
    // The culture plays no part in this form. The span of 1 day, 2 hours, 3 minutes and 4.5
    // seconds reads "1.02:03:04.5000000"; without days or a fraction those pieces and their dots
    // are left out.
    if (pattern.empty() || pattern == "c" || pattern == "t" || pattern == "T") {
        std::string s = sign;
        if (p.days) s += std::to_string(p.days) + ".";
        s += Padded(p.hours, 2) + ":" + Padded(p.minutes, 2) + ":" + Padded(p.seconds, 2);
        if (p.fraction) {
            s += '.';
            s += Padded(p.fraction, 7);
        }
        return s;
    }
    // The short form: the same span gives "1:2:03:04.5", or "1:2:03:04,5" in de-DE.
    if (pattern == "g") {
        std::string s = sign;
        if (p.days) s += std::to_string(p.days) + ":";
        s += std::to_string(p.hours) + ":" + Padded(p.minutes, 2) + ":" + Padded(p.seconds, 2);
        if (p.fraction) s += culture.decimalSeparator + Fraction(p.fraction, 7, true);
        return s;
    }
    // The long form keeps zero days and all seven digits, so half a second is "0:00:00:00.5000000"
    // in en-US.
    if (pattern == "G") {
        return sign + std::to_string(p.days) + ":" + Padded(p.hours, 2) + ":" + Padded(p.minutes, 2) + ":" +
               Padded(p.seconds, 2) + culture.decimalSeparator + Padded(p.fraction, 7);
    }
    if (pattern.size() == 1) return std::nullopt;  // any other single letter is no standard pattern
    return Custom(p, pattern);
}

}  // namespace Engine
