/*
 * Checks how an index is joined to a key prefix, that the listed key names differ from one
 * another, and what the countdown's keys fall back to. No store is opened; the cases compare the
 * strings and numbers themselves. The last case runs on a fake clock, which it sets and clears
 * itself.
 */
#include "state/PrefKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/engine/WallClock.h"
#include "support/Files.h"


namespace {

using namespace Ravelo::State;

TEST(IndexedKeys, PrefixThenInvariantDecimalDigits) {
    const struct {
        std::string_view prefix;
        int index;
        const char* key;
    } cases[] = {
        {"Completed", 0, "Completed0"}, {"Star", 9, "Star9"},    {"DH", 12, "DH12"},
        {"Num", 1000000, "Num1000000"}, {"Num", -5, "Num-5"},    {"", 7, "7"},
        {"X", INT_MAX, "X2147483647"},  {"X", INT_MIN, "X-2147483648"},
    };
    // INT_MIN is the hard case: its digits, 2147483648, do not fit in an int, so negating the
    // index before printing would overflow.
    for (const auto& c : cases) EXPECT_EQ(Indexed(c.prefix, c.index), c.key);
    EXPECT_EQ(Completed(3), "Completed3");
    EXPECT_EQ(CarColor(-1), "CarColor-1");
}

// One store serves every key, so two keys of the game must never share a name.
TEST(Keys, NamesAreDistinct) {
    // The list is kept by hand, so a new key is checked for clashes only once it is added here or
    // below.
    const std::string_view names[] = {
        LevelID.name, LevelsInProgress.name, CarIndex.name, CarID.name, CurrentScene.name, IsFirstLaunch.name,
        FirstOnline.name, LaunchCount.name, ControlType.name, AmbientSound.name, Shaft.name, AmplifyColor.name,
        AllCoinCount.name, LastSavedTime.name, LastSavedCountdown.name, LastSavedTimeUtc, PlaySeconds.name,
        FinishedLevels.name,
    };
    // Indexed keys, as stored for index 1.
    const std::string indexed[] = {Completed(1), Star(1), Minutes(1), Seconds(1), BoughtCar(1), BodyHue(1),
                                   BodySaturation(1), BodyValue(1), GlassHue(1), GlassSaturation(1), GlassValue(1),
                                   NeonHue(1), NeonSaturation(1), NeonValue(1), CarColor(1), CoinTaken(1),
                                   CoinTakenFallback(1)};
    // The set drops duplicates, so one shared name among the 18 plain and 17 indexed keys leaves
    // fewer than 35.
    std::set<std::string> all(std::begin(names), std::end(names));
    all.insert(std::begin(indexed), std::end(indexed));
    EXPECT_EQ(all.size(), std::size(names) + std::size(indexed));
}

// The reward countdown's keys default to "saved just now, with the full length left".
TEST(Keys, TheCountdownsDefaultsAreNowAndTheFullLength) {
    TestFiles::EnvVar culture("LC_ALL", "en_GB.UTF-8");
    Engine::WallClock::SetFake({2026, 12, 23, 21, 30, 15, 600});
    // The day comes first, and as 23 cannot be a month, a swapped order would show.
    EXPECT_EQ(LastSavedTime.Fallback(), "23/12/2026 21:30:15");
    Engine::WallClock::ClearFake();
    // 1 * 3600 + 2 * 60 + 3 = 3723 seconds.
    EXPECT_EQ(LastSavedCountdown.Fallback(1, 2, 3), 3723);
    EXPECT_EQ(LastSavedCountdown.Fallback(0, 0, 0), 0);
}

}  // namespace
