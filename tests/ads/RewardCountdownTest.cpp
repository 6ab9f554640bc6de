#include "ads/RewardCountdown.h"

#include <gtest/gtest.h>

#include "platform/engine/Culture.h"
#include "testing/Harness.h"
#include "platform/engine/WallClock.h"
#include "support/Files.h"

namespace {

using Ravelo::Ads::RewardCountdown;

// The countdown of one hour on a label, "hh:mm:ss", on a fake wall clock in the de-DE culture.
class Countdown : public ::testing::Test {
protected:
    // The fake clock is global, so it is set before any Load reads it and cleared again for the
    // tests that follow.
    Countdown() { Engine::WallClock::SetFake(Start); }
    ~Countdown() override { Engine::WallClock::ClearFake(); }

    void Load(bool automatic = true) {
        h.Build([&](Engine::Scene& s) {
            auto& obj = s.CreateObject("RewardCountdown");
            label = &obj.Add<Engine::UiText>("scene text");
            countdown = &obj.Add<RewardCountdown>();
            countdown->_automaticStart = automatic;
            countdown->_countdownHours = 1;
            countdown->_countdownText = label;
            countdown->_countdownTimeFormat = "hh\\:mm\\:ss";
            countdown->_readyText = "Ready";
            countdown->RewardReady.AddListener([this] { ++ready; });
        });
        h.Frames(1);
    }
    // The app closes: the scene goes, and the countdown saves.
    void Quit() { h.Build([](Engine::Scene&) {}, "Empty"); }

    static constexpr Engine::LocalDateTime Start{2026, 12, 23, 21, 30, 15, 400};
    // Declared before the harness, so the culture is already in the environment when the harness
    // is constructed.
    TestFiles::EnvVar culture{"LC_ALL", "de_DE.UTF-8"};
    Engine::Harness h;
    Engine::UiText* label = nullptr;
    RewardCountdown* countdown = nullptr;
    int ready = 0;
};

TEST_F(Countdown, FirstStartShowsFiftyNineMinutesFiftyEightSecondsForOneHour) {
    Load();
    // The start takes off the 0.4 s of the clock and one tick at once: 3600 - 0.4 - 1 = 3598.6 s,
    // shown as 59:58.
    EXPECT_EQ(label->text, "00:59:58") << "the fraction the saved text drops counts as passed";
    // The extra 0.05 s carries the run safely past the second tick, here and in the other waits of
    // this kind.
    h.AdvanceReal(2.05);
    EXPECT_EQ(label->text, "00:59:56");
    EXPECT_FALSE(countdown->IsRewardReady());
}

TEST_F(Countdown, SavesTheTimeInTheCulturesFormAndTheWholeSecondsLeft) {
    Load();
    h.AdvanceReal(10);
    Quit();
    EXPECT_EQ(h.prefs().ReadText("LastSavedTime"), "23.12.2026 21:30:15");
    EXPECT_EQ(h.prefs().ReadText("LastSavedTimeUtc"), "2026-12-23T21:30:15Z");
    EXPECT_EQ(h.prefs().ReadInt("LastSavedCountdown"), 3589);
}

// A save read back at the next start. The fixture reads in de-DE unless the row names another
// locale; the save's texts are as the row gives them (the culture's form, and the UTC form
// beside it, or none for a store of an older game).
struct Restart {
    const char* name;
    int savedSeconds;
    double clockMove;  // seconds the wall clock moved between the save and the next start
    bool readyAtOnce;
    const char* label;
    const char* savedText = "23.12.2026 21:30:15";
    const char* savedUtc = "2026-12-23T21:30:15Z";
    Engine::LocalDateTime savedAt{2026, 12, 23, 21, 30, 15};
    const char* locale = "de_DE.UTF-8";
};
void PrintTo(const Restart& r, std::ostream* os) { *os << r.name; }
class Restarts : public Countdown, public ::testing::WithParamInterface<Restart> {};

TEST_P(Restarts, TakeTheWallClockTimeSinceTheSaveOffWithinOneCountdown) {
    auto r = GetParam();
    TestFiles::EnvVar locale("LC_ALL", r.locale);
    h.prefs().WriteText("LastSavedTime", r.savedText);
    if (r.savedUtc) h.prefs().WriteText("LastSavedTimeUtc", r.savedUtc);
    h.prefs().WriteInt("LastSavedCountdown", r.savedSeconds);
    Engine::WallClock::SetFake(Engine::LocalDateTime::FromSeconds(r.savedAt.Seconds() + r.clockMove));
    Load();
    EXPECT_EQ(ready, r.readyAtOnce ? 1 : 0);
    EXPECT_EQ(label->text, r.label);
}

constexpr double Century = 100 * 365.25 * 86400;

INSTANTIATE_TEST_SUITE_P(
    Cases, Restarts,
    ::testing::Values(
        Restart{"ReadySavedIsReadyAgain", 0, 5, true, "Ready"},
        Restart{"TenMinutesLeftAfterFiveMinutes", 600, 300, false, "00:04:59"},
        Restart{"ClockSetForwardPastTheEnd", 600, 3600, true, "Ready"},
        Restart{"ClockACenturyAhead", 600, Century, true, "Ready"},
        // Never more than the full length, and a save further ahead than that is "just saved".
        Restart{"ClockSetBackAnHourHoldsAtTheFullLength", 600, -3600, false, "00:59:59"},
        Restart{"ClockSetBackTwoHoursCountsAsJustSaved", 600, -7200, false, "00:09:59"},
        Restart{"SavedACenturyAheadCountsAsJustSaved", 600, -Century, false, "00:09:59"},
        Restart{"SavedInTheLastYearCountsAsJustSaved", 600, 0, false, "00:09:59", "31.12.9999 23:59:59", nullptr},
        Restart{"SavedCountBeyondTheFullLength", 2'000'000'000, 0, false, "00:59:59"},
        Restart{"NegativeSavedCount", -5, 0, true, "Ready"},
        // Saved on 3 January under the invariant culture, read under en-GB, where the same text
        // is 1 March: the UTC form reads right; a store of an older game without it at least
        // does not wait 57 days.
        Restart{"LocaleSwitchReadsTheUtcForm", 600, 300, false, "00:04:59", "01/03/2027 21:30:15",
                "2027-01-03T21:30:15Z", {2027, 1, 3, 21, 30, 15}, "en_GB.UTF-8"},
        Restart{"LocaleSwitchWithoutTheUtcFormCountsAsJustSaved", 600, 300, false, "00:09:59", "01/03/2027 21:30:15",
                nullptr, {2027, 1, 3, 21, 30, 15}, "en_GB.UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Countdown, ReachesZeroThenReadyAndResetStartsTheFullLengthAgain) {
    h.prefs().WriteText("LastSavedTime", "23.12.2026 21:30:15");
    h.prefs().WriteInt("LastSavedCountdown", 3);
    // A clock on the whole second leaves only the first tick to take off: 3 - 1 = 2.
    Engine::WallClock::SetFake({2026, 12, 23, 21, 30, 15});
    Load();
    EXPECT_EQ(label->text, "00:00:02");
    h.AdvanceReal(2.05);
    EXPECT_EQ(label->text, "00:00:00");
    // Zero stays on the label for a full second; the reward becomes ready on the tick after it.
    EXPECT_EQ(ready, 0);
    h.AdvanceReal(1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(label->text, "Ready");
    // The reset drops both saved keys and starts from 3600 s with an immediate tick and no
    // fraction, hence 59:59 and not 59:58.
    countdown->ResetCountdown();
    EXPECT_FALSE(h.prefs().Exists("LastSavedTime"));
    EXPECT_FALSE(h.prefs().Exists("LastSavedCountdown"));
    EXPECT_FALSE(countdown->IsRewardReady());
    EXPECT_EQ(label->text, "00:59:59");
}

TEST_F(Countdown, ForceInitWhileCountingNeverRunsTwoTicks) {
    Load();
    countdown->ForceInit();
    countdown->ForceInit();
    std::string first = label->text;
    h.AdvanceReal(3.05);
    auto left = countdown->Span() / Engine::TicksPerSecond;
    // Span counts in clock ticks, and the integer division drops the fraction. If both repeated
    // starts left an old loop running, three loops would take 9 s off in this time instead of 3.
    EXPECT_EQ(left, 3598 - 3) << first;
}

// Destroyed before it started (a game quit in the garage's first frames), it leaves the saved
// countdown as it was: saving its zero would make the reward ready for nothing.
TEST_F(Countdown, NeverStartedItKeepsTheSceneTextAndSavesNothing) {
    h.prefs().WriteText("LastSavedTime", "23.12.2026 21:30:15");
    h.prefs().WriteInt("LastSavedCountdown", 1200);
    Load(false);
    h.AdvanceReal(3);
    EXPECT_EQ(label->text, "scene text");
    Quit();
    EXPECT_EQ(h.prefs().ReadInt("LastSavedCountdown", -1), 1200);
    EXPECT_EQ(h.prefs().ReadText("LastSavedTime"), "23.12.2026 21:30:15");
    EXPECT_FALSE(h.prefs().Exists("LastSavedTimeUtc"));
    Load();
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(label->text, "00:19:58") << "the fraction of a second past the save counts";
}

TEST_F(Countdown, ASavedTimeThisCultureCannotReadCountsAsNoSave) {
    h.prefs().WriteText("LastSavedTime", "12/23/2026 9:30:15 PM");  // written under en-US
    h.prefs().WriteInt("LastSavedCountdown", 600);
    Load();
    // Only the time counts as unsaved and is replaced by the present one; the saved 600 seconds
    // still apply: 600 - 0.4 - 1 = 598.6 s, shown as 09:58.
    EXPECT_EQ(label->text, "00:09:58");
}

}  // namespace
