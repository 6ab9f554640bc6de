/*
 * Checks how dates and time spans become text under a culture's rules, and how dates are read
 * back. Two tables drive most of it, each row running as a test of its own: one pairs a culture
 * with the texts two fixed moments must give, the other pairs a span pattern with its text or its
 * refusal. Separate tests cover text that must not parse, the choice of culture from the locale
 * variables, and the UTC form, which takes no culture.
 */
#include "platform/engine/Culture.h"

#include <gtest/gtest.h>

#include "support/Files.h"

namespace {

using Engine::Culture;
using Engine::LocalDateTime;

// The two moments sit where cultures differ: day 23 cannot pass for a month, and seven minutes
// past midnight is 12:07:08 AM in en-US but 0:07:08 in ru-RU.
struct Form {
    const char* culture;
    const char* evening;  // 2026-12-23 21:05:09
    const char* morning;  // 2026-03-04 00:07:08
};
// GoogleTest finds this through the namespace of Form, so it has to stay beside it; without it a
// failing row would be shown as raw bytes.
void PrintTo(const Form& f, std::ostream* os) { *os << (*f.culture ? f.culture : "Invariant"); }
class GeneralForm : public ::testing::TestWithParam<Form> {};

TEST_P(GeneralForm, WritesAndReadsBack) {
    const Culture& c = *Culture::Find(GetParam().culture);
    // The trailing 750 is a part of a second that the general form does not write, so evening
    // reads back as its WholeSeconds(), while morning reads back unchanged.
    LocalDateTime evening{2026, 12, 23, 21, 5, 9, 750}, morning{2026, 3, 4, 0, 7, 8};
    EXPECT_EQ(c.FormatGeneral(evening), GetParam().evening);
    EXPECT_EQ(c.FormatGeneral(morning), GetParam().morning);
    EXPECT_EQ(c.ParseGeneral(GetParam().evening), evening.WholeSeconds());
    EXPECT_EQ(c.ParseGeneral(GetParam().morning), morning);
}

INSTANTIATE_TEST_SUITE_P(Cultures, GeneralForm,
                         ::testing::Values(Form{"", "12/23/2026 21:05:09", "03/04/2026 00:07:08"},
                                           Form{"en-US", "12/23/2026 9:05:09 PM", "3/4/2026 12:07:08 AM"},
                                           Form{"en-GB", "23/12/2026 21:05:09", "04/03/2026 00:07:08"},
                                           Form{"de-DE", "23.12.2026 21:05:09", "04.03.2026 00:07:08"},
                                           Form{"fr-FR", "23/12/2026 21:05:09", "04/03/2026 00:07:08"},
                                           Form{"ru-RU", "23.12.2026 21:05:09", "04.03.2026 0:07:08"}),
                         [](const auto& info) {
                             std::string n = *info.param.culture ? info.param.culture : "Invariant";
                             // GoogleTest allows no dash and no empty test name, so en-US becomes
                             // enUS and the nameless culture gets a word.
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

TEST(Culture, RefusesTextOfAnotherCultureOrNoRealDate) {
    const Culture& de = *Culture::Find("de-DE");
    for (const char* bad : {"12/23/2026 9:05:09 PM", "31.02.2026 10:00:00", "23.12.2026 24:00:00", "23.12.2026",
                            "23.12.2026 21:05:09 extra", ""})
        EXPECT_FALSE(de.ParseGeneral(bad).has_value()) << bad;
    EXPECT_FALSE(Culture::Find("en-GB")->ParseGeneral("12/23/2026 21:05:09").has_value()) << "month 23";
}

TEST(Culture, ComesFromTheLocaleEnvironment) {
    // LC_ALL gets null because a value there would outrank LC_TIME, as the inner block shows.
    TestFiles::EnvVar all("LC_ALL", nullptr), time("LC_TIME", "ru_RU.UTF-8"), lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Culture::Current().name, "ru-RU") << "LC_TIME before LANG";
    {
        TestFiles::EnvVar over("LC_ALL", "en_GB.UTF-8");
        EXPECT_EQ(Culture::Current().name, "en-GB");
    }
    EXPECT_EQ(Culture::ForLocale("C").name, "");
    EXPECT_EQ(Culture::ForLocale("POSIX").name, "");
    EXPECT_EQ(Culture::ForLocale("fr_CA.UTF-8").name, "fr-FR") << "the language's main culture";
    EXPECT_EQ(Culture::ForLocale("xx_YY").name, "");
    EXPECT_EQ(Culture::ForLocale("en_US").name, "en-US");
}

struct Span {
    const char* pattern;
    double seconds;
    const char* culture;
    const char* text;  // null: not a valid pattern
};
class TimeSpans : public ::testing::TestWithParam<Span> {};

TEST_P(TimeSpans, FormatByThePattern) {
    auto s = GetParam();
    // The cast truncates, so fractions in the table are ones a double holds exactly, such as .5
    // and .25.
    auto ticks = static_cast<std::int64_t>(s.seconds * Engine::TicksPerSecond);
    auto text = Engine::FormatTimeSpan(ticks, s.pattern, *Culture::Find(s.culture));
    // The streamed *text is evaluated only when the check fails, which is just when there is a
    // text to show.
    if (!s.text) EXPECT_FALSE(text.has_value()) << *text;
    else EXPECT_EQ(text.value_or("<invalid>"), s.text);
}

// Custom fields hold what is left after the larger units: 4199 s is 1 h 9 min 59 s, and %m of 125
// s is 2. A literal must be escaped or quoted, so hh:mm is refused where hh\:mm\:ss passes.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TimeSpans,
    ::testing::Values(Span{"c", 3599, "", "00:59:59"}, Span{"c", 90061.5, "", "1.01:01:01.5000000"},
                      Span{"c", -61, "", "-00:01:01"}, Span{"g", 3599, "", "0:59:59"},
                      Span{"g", 90061.25, "de-DE", "1:1:01:01,25"}, Span{"G", 61, "fr-FR", "0:00:01:01,0000000"},
                      Span{"hh\\:mm\\:ss", 4199, "", "01:09:59"}, Span{"mm\\:ss", 3599, "", "59:59"},
                      Span{"h'h 'mm'm'", 4199, "", "1h 09m"}, Span{"%m", 125, "", "2"},
                      Span{"d\\.hh\\:mm", 90061, "", "1.01:01"}, Span{"ss\\.ff", 1.5, "", "01.50"},
                      Span{"hh:mm", 60, "", nullptr}, Span{"x", 60, "", nullptr}, Span{"hhh", 60, "", nullptr},
                      Span{"'open", 60, "", nullptr}));

}  // namespace

namespace {

TEST(Culture, TheUtcFormReadsBackTheSameInEveryCultureAndNothingElse) {
    const LocalDateTime t{2027, 1, 3, 4, 5, 6, 700};
    EXPECT_EQ(Engine::FormatIsoUtc(t), "2027-01-03T04:05:06Z");
    EXPECT_EQ(Engine::ParseIsoUtc("2027-01-03T04:05:06Z"), t.WholeSeconds());
    // The form is fixed to the character: a space for the T, a missing Z or an offset is refused,
    // and so is +027, which fills the four places of the year but is not four digits.
    for (const char* bad : {"2027-02-30T04:05:06Z", "2027-01-03T24:00:00Z", "2027-01-03 04:05:06Z", "2027-01-03T04:05:06",
                            "2027-01-03T04:05:06+01:00", "+027-01-03T04:05:06Z", "03/01/2027 04:05:06", ""})
        EXPECT_FALSE(Engine::ParseIsoUtc(bad).has_value()) << bad;
}

}  // namespace
