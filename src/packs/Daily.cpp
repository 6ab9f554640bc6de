/*
 * Makes one parking level per calendar date and keeps the player's streak of daily finishes. The
 * date becomes a seed, the seed picks the first candidate that fits, and a table by kind sets its
 * clock and pay. Streaks compare day numbers, so month and year ends need no special case. The
 * last finish is stored as date text, which must parse back strictly to count.
 */
#include "packs/Daily.h"

#include <cstdio>
#include <ctime>

#include "content/Levels.h"
#include "content/Packs.h"
#include "packs/Generator.h"
#include "platform/engine/Math.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/kit/LevelResult.h"
#include "state/PrefKeys.h"

namespace Ravelo::Packs {

namespace {

// The kinds a daily level is drawn from, with the clock and the pay each gets: the proven runs'
// slowest clocks of each kind with room to spare, and the pay of their difficulty.
struct DailyKind {
    const char* id;
    int seconds, reward;
};
constexpr DailyKind DailyKinds[] = {
    {"reverse", 55, 350}, {"angled", 65, 550}, {"garage", 70, 600},
    {"slalom", 100, 650}, {"parallel", 70, 750}, {"reverse-turn", 80, 800},
};

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long DayNumber(const Date& d) {
    // Years here start in March, which puts the leap day last; January and February belong to the
    // year before.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    // Shifting negative years by 399 makes the division round down, so the year within the
    // 400-year era stays 0 to 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days. For 1970-01-01, era 4 gives 584388 and the day in the era is 135080;
    // their sum is 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

}  // namespace

bool operator==(const Date& a, const Date& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

Date LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

bool ParseDate(const std::string& text, Date& d) {
    int y = 0, m = 0, day = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &day, &tail) != 3) return false;
    if (y < 1 || m < 1 || m > 12 || day < 1 || day > 31) return false;
    const Date parsed{y, m, day};
    // Rejects spellings that sscanf lets through, such as "2027- 1- 1" with blanks for zeros.
    if (DateText(parsed) != text) return false;
    // 2027-02-30 is no day: it would come back as another.
    const long n = DayNumber(parsed);
    // The day must come before the next month's first: 2027-02-30 counts one day past 2027-03-01.
    // December looks to January of the next year.
    if (DayNumber({y, m, 1}) + day - 1 != n || (m < 12 ? DayNumber({y, m + 1, 1}) : DayNumber({y + 1, 1, 1})) <= n) return false;
    d = parsed;
    return true;
}

long DaysBetween(const Date& a, const Date& b) { return DayNumber(b) - DayNumber(a); }

std::uint32_t DailySeed(const Date& d) {
    // The digits of the date read as one number: 2027-03-05 gives 20270305.
    return static_cast<std::uint32_t>(d.year * 10000 + d.month * 100 + d.day);
}

nlohmann::ordered_json DailyLevelJson(const Date& date, const Scenes::CityData& city) {
    std::vector<std::string> kinds;
    for (const DailyKind& k : DailyKinds) kinds.emplace_back(k.id);
    std::vector<const Scenes::CityPlace*> places;
    for (const Scenes::CityPlace& p : city.places) places.push_back(&p);
    nlohmann::ordered_json level;
    // A candidate that does not fit gives way to the next of the same seed; every kind fits
    // within a few (the generator's test draws hundreds).
    int n = 0;
    for (; n < 200 && level.is_null(); ++n) level = CandidateLevel(DailySeed(date), n, kinds, places, city);
    if (level.is_null()) return level;
    // The loop steps n once more after a fit, so the chosen candidate is n - 1: a first-try fit
    // leaves n at 1 and its kind is asked for candidate 0.
    const std::string kind = CandidateKind(DailySeed(date), n - 1, kinds);
    for (const DailyKind& k : DailyKinds)
        if (kind == k.id) {
            level["seconds"] = k.seconds;
            level["reward"] = k.reward;
        }
    nlohmann::ordered_json out = {{"id", DateText(date)}, {"name", "Daily: " + level["name"].get<std::string>()}};
    // The name is skipped so that it does not overwrite the "Daily: " one set above.
    for (auto it = level.begin(); it != level.end(); ++it)
        if (it.key() != "name") out[it.key()] = it.value();
    return out;
}

Kit::LevelData DailyLevel(const Date& date, const Content& content) {
    const nlohmann::ordered_json file = {{"levels", {DailyLevelJson(date, content.city)}}};
    return Game::ParseLevels(file.dump(), "the daily level of " + DateText(date), content.props).front();
}

int StreakOn(const Date& today) {
    Date last;
    if (!ParseDate(State::Read(State::DailyLast), last)) return 0;
    const long gap = DaysBetween(last, today);
    // A gap of 1 keeps yesterday's streak alive before today's finish. A gap of 2, or a negative
    // one after the clock is set back, reads as 0.
    return gap == 0 || gap == 1 ? std::max(0, State::Read(State::DailyStreak)) : 0;
}

void RecordDailyFinish(const Date& today) {
    Date last;
    const bool known = ParseDate(State::Read(State::DailyLast), last);
    // A second finish on the same day must not lengthen the streak.
    if (known && last == today) return;
    // Must be read before the last date is overwritten, or the gap would be 0 and a lapsed streak
    // would go on.
    const int streak = StreakOn(today);
    State::Write(State::DailyStreak, streak > 0 ? Engine::SaturatingAdd(streak, 1) : 1);
    State::Write(State::DailyLast, DateText(today));
    // Deletes the results kept under the previous daily's date, so old days do not pile up in the
    // preferences.
    if (known) {
        Kit::PlayKeys before;
        before.prefix = State::PackLevelPrefix(Game::DailyPackId);
        before.ids = {DateText(last)};
        for (const std::string& key : {before.Completed(0), before.Star(0), before.Minutes(0), before.Seconds(0),
                                       before.Key("", "hint", 0)})
            Engine::Prefs().Delete(key);
    }
}

}  // namespace Ravelo::Packs
