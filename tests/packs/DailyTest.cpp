// The daily level: one level a date, the same on every run, another the next day, and one that
// every car parks; the streak of days finished in a row and its reset after a missed day.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "packs/Daily.h"
#include "support/Files.h"
#include "testing/Harness.h"

namespace {

using Engine::Harness;
using Ravelo::Packs::Date;

const Ravelo::Content& Shipped() {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

std::string Daily(const Date& d) { return Ravelo::Packs::DailyLevelJson(d, Shipped().city).dump(); }

}  // namespace

TEST(Daily, OneLevelADateAndAnotherTheNextDay) {
    // Across a month's end, a year's end and a leap day.
    const std::vector<std::pair<Date, Date>> days = {
        {{2027, 1, 3}, {2027, 1, 4}}, {{2027, 1, 31}, {2027, 2, 1}}, {{2027, 12, 31}, {2028, 1, 1}}, {{2028, 2, 28}, {2028, 2, 29}}};
    for (const auto& [day, next] : days) {
        const std::string level = Daily(day);
        EXPECT_EQ(level, Daily(day)) << Ravelo::Packs::DateText(day);
        EXPECT_NE(level, Daily(next)) << Ravelo::Packs::DateText(day);
        EXPECT_EQ(Ravelo::Packs::DaysBetween(day, next), 1);
        const Kit::LevelData parsed = Ravelo::Packs::DailyLevel(day, Shipped());
        EXPECT_EQ(parsed.id, Ravelo::Packs::DateText(day));
        EXPECT_EQ(parsed.name.rfind("Daily: ", 0), 0u) << parsed.name;
    }
}

// Its clock and pay are its kind's, never the 120 s a candidate is proven with.
TEST(Daily, TheClockAndThePayAreTheKinds) {
    for (int day = 1; day <= 28; ++day) {
        const nlohmann::ordered_json l = Ravelo::Packs::DailyLevelJson({2027, 2, day}, Shipped().city);
        EXPECT_LT(l["seconds"].get<int>(), 120) << l.dump();
        EXPECT_TRUE(l.contains("reward")) << l.dump();
    }
}

// The daily level is not proven when drawn: its kinds must be ones that every car parks.
TEST(Daily, EveryCarParksTheDailyLevelsOfAFewDays) {
    TestFiles::TempDir dir;
    nlohmann::ordered_json file = {{"levels", nlohmann::ordered_json::array()}};
    for (int day = 10; day < 14; ++day) file["levels"].push_back(Ravelo::Packs::DailyLevelJson({2027, 3, day}, Shipped().city));
    std::ofstream(dir / "daily.json") << file.dump();
    const std::string command = "'" PARKING_BINARY "' levels check '" + dir / "daily.json" +
                                "' --drive --car hatchback --car pickup --jobs 4 >'" + dir / "out" + "' 2>&1";
    const int raw = std::system(command.c_str());
    const std::string out = TestFiles::ReadBytes(dir / "out");
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    EXPECT_NE(out.find("4 Daily: "), std::string::npos) << out;  // every level was played
}

TEST(Daily, DatesReadBackOnlyInTheirOwnForm) {
    Date d;
    EXPECT_TRUE(Ravelo::Packs::ParseDate("2028-02-29", d));
    EXPECT_EQ(Ravelo::Packs::DateText(d), "2028-02-29");
    for (const char* bad : {"", "2027-02-29", "2027-13-01", "2027-1-3", "2027-01-03x", "03/01/2027", "2027-00-10"})
        EXPECT_FALSE(Ravelo::Packs::ParseDate(bad, d)) << bad;
}

TEST(Daily, TheStreakCountsDaysInARowAndStartsAgainAfterAGap) {
    struct Case {
        const char* what;
        std::vector<Date> finishes;
        Date shownOn;
        int streak;
    };
    const std::vector<Case> cases = {
        {"none yet", {}, {2027, 1, 3}, 0},
        {"one today", {{2027, 1, 3}}, {2027, 1, 3}, 1},
        {"three days, shown the day after", {{2027, 1, 1}, {2027, 1, 2}, {2027, 1, 3}}, {2027, 1, 4}, 3},
        {"twice on one day", {{2027, 1, 2}, {2027, 1, 2}, {2027, 1, 3}}, {2027, 1, 3}, 2},
        {"across the year's end", {{2026, 12, 31}, {2027, 1, 1}}, {2027, 1, 1}, 2},
        {"a missed day shows 0", {{2027, 1, 1}, {2027, 1, 2}}, {2027, 1, 4}, 0},
        {"a gap starts again at 1", {{2027, 1, 1}, {2027, 1, 2}, {2027, 1, 5}}, {2027, 1, 5}, 1},
    };
    for (const Case& c : cases) {
        Harness h;
        for (const Date& d : c.finishes) Ravelo::Packs::RecordDailyFinish(d);
        EXPECT_EQ(Ravelo::Packs::StreakOn(c.shownOn), c.streak) << c.what;
    }
}

// A stored day that is no date (a hand-edited store) counts as no streak, and the next finish
// starts one.
TEST(Daily, AStoredDayThatIsNoDateStartsTheStreakAgain) {
    Harness h;
    h.prefs().WriteText("daily.last", "yesterday");
    h.prefs().WriteInt("daily.streak", 40);
    EXPECT_EQ(Ravelo::Packs::StreakOn({2027, 1, 3}), 0);
    Ravelo::Packs::RecordDailyFinish({2027, 1, 3});
    EXPECT_EQ(Ravelo::Packs::StreakOn({2027, 1, 3}), 1);
}

// A streak at the top of its range stays there.
TEST(Daily, AStreakAtTheTopStaysThere) {
    Harness h;
    h.prefs().WriteText("daily.last", "2027-01-02");
    h.prefs().WriteInt("daily.streak", 2147483647);
    Ravelo::Packs::RecordDailyFinish({2027, 1, 3});
    EXPECT_EQ(Ravelo::Packs::StreakOn({2027, 1, 3}), 2147483647);
}

// The day before's results go when a new day's level is finished.
TEST(Daily, ANewDaysFinishDropsTheDayBeforesKeys) {
    Harness h;
    h.prefs().WriteInt("pack.daily.2027-01-02.completed", 1);
    h.prefs().WriteFloat("pack.daily.2027-01-02.seconds", 12);
    h.prefs().WriteInt("pack.daily.2027-01-02.hint", 1);
    Ravelo::Packs::RecordDailyFinish({2027, 1, 2});
    Ravelo::Packs::RecordDailyFinish({2027, 1, 3});
    EXPECT_FALSE(h.prefs().Exists("pack.daily.2027-01-02.completed"));
    EXPECT_FALSE(h.prefs().Exists("pack.daily.2027-01-02.seconds"));
    EXPECT_FALSE(h.prefs().Exists("pack.daily.2027-01-02.hint"));
}
