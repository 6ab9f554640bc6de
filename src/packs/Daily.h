#pragma once
// The daily level: one level a day, drawn by the generator from the local date alone, so that
// every player gets the same level on the same day; and the streak of days it was finished in a
// row. It is not proven by play when drawn (that takes the whole game and seconds): it comes from
// the kinds and places that every proven run of the generator passes (docs/packs.md).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "platform/kit/LevelSet.h"

namespace Ravelo::Packs {

struct Date {
    int year = 2000, month = 1, day = 1;
};
bool operator==(const Date& a, const Date& b);

Date LocalToday();
// "2027-01-03"; ParseDate reads that form back and refuses any other (false).
std::string DateText(const Date& d);
bool ParseDate(const std::string& text, Date& d);
// Days from a to b (negative when b is earlier).
long DaysBetween(const Date& a, const Date& b);

// The date's seed: its digits, 20270103; the same for everyone on that date.
std::uint32_t DailySeed(const Date& d);
// The daily level of `date` as a level file holds it: id the date, named "Daily: <kind>", with
// its clock and reward set by its kind.
nlohmann::ordered_json DailyLevelJson(const Date& date, const Scenes::CityData& city);
Kit::LevelData DailyLevel(const Date& date, const Content& content);

// The streak shown on `today`: the stored days in a row when the last finish was today or
// yesterday, else 0 (a day was missed).
int StreakOn(const Date& today);
// A finish of the daily level on `today`: the first of the day extends the streak when the last
// was yesterday and starts it at 1 otherwise; the day before's level keys go.
void RecordDailyFinish(const Date& today);

}  // namespace Ravelo::Packs
