// The end of a career level: the finish volume, death zones, the failed window's cause and best
// time, and the next-level action.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "level/DeathZoneCollision.h"
#include "level/FailedLevelStatsPopUp.h"
#include "level/Finish.h"
#include "level/GameplayEvents.h"
#include "level/NextLevelButton.h"
#include "platform/kit/FailedWindow.h"
#include "testing/Harness.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "support/PlayFixture.h"

using namespace Engine;
using namespace Ravelo::Game;

namespace {

// A scene without gravity: bodies stay where they are put, and moving them in and out of a
// volume makes the entries.
struct Volumes {
    Harness h;
    Ref<SceneObject> window, volume, car, prop;

    explicit Volumes(const std::string& volumeTag = "Untagged") {
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            auto& w = s.CreateObject("FinishWindow");
            // Hidden from the start, so that seeing it shown later proves the finish did it.
            w.Hide();
            window = w;
            auto& v = s.CreateObject("Bay");
            v.SetTag(volumeTag);
            // The volume spans 3 each way in x and z around the origin; the car at z = 40 and the
            // cone at z = -40 start well outside it.
            v.Add<BoxCollider>(Vec3(6, 3, 6), true);
            v.Add<Finish>()._finishWindow = w;
            volume = v;
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {0, 1, 40}, Quat(1, 0, 0, 0));
            auto& p = s.CreateObject("Cone");
            p.GetTransform().SetPosition({0, 1, -40});
            p.Add<Body>();
            p.Add<BoxCollider>(Vec3(0.5f));
            prop = p;
        });
        h.Frames(1);
    }
    // Two frames follow each move, so that an entry or exit is noticed before the next check or
    // move. Going out and back without frames between would not count as a second entry.
    void Move(SceneObject& o, Vec3 to) {
        o.Get<Body>()->MoveTo(to, Quat(1, 0, 0, 0));
        h.Frames(2);
    }
    Kit::VehicleController& Controller() { return *car->Get<Kit::VehicleController>(); }
};

struct Counter {
    int count = 0;
    void Count() { ++count; }
};

}  // namespace

TEST(Finish, StopsTheCarThatEntersAndShowsTheWindow) {
    Volumes v;
    v.Move(*v.prop, {0, 1, 0});
    EXPECT_FALSE(v.window->IsSelfShown()) << "a prop is no car";
    // The engine must have power beforehand, or the zero checked after the car enters would prove
    // nothing.
    EXPECT_GT(v.Controller().enginePower, 0);

    v.Move(*v.car, {0, 1, 0});
    EXPECT_TRUE(v.window->IsSelfShown());
    EXPECT_EQ(v.Controller().enginePower, 0);

    // Out and in again: still shown, still no power.
    v.Move(*v.car, {0, 1, 40});
    v.Move(*v.car, {0, 1, 0});
    EXPECT_TRUE(v.window->IsSelfShown());
    EXPECT_EQ(v.Controller().enginePower, 0);
}

TEST(DeathZoneCollision, ReportsEachEntryIntoATaggedVolume) {
    for (const char* tag : {"DeathZone", "Untagged"}) {
        Volumes v(tag);
        v.car->Add<DeathZoneCollision>();
        Counter entries;
        GameplayEvents::OnDeathZoneEnter.Subscribe<&Counter::Count>(&entries);
        v.Move(*v.car, {0, 1, 0});
        v.Move(*v.car, {0, 1, 40});
        v.Move(*v.car, {0, 1, 0});
        // The event outlives this local counter, so the handler must be removed before the counter
        // goes out of scope.
        GameplayEvents::OnDeathZoneEnter.Unsubscribe<&Counter::Count>(&entries);
        // The car goes in, out and in again: two entries in a tagged volume, none counted in an
        // untagged one.
        EXPECT_EQ(entries.count, std::string(tag) == "DeathZone" ? 2 : 0) << tag;
    }
}

TEST(FailedLevelStatsPopUp, BlamesTheCauseAndShowsTheBestTimeLeftOtherwise) {
    using Kit::FailCause;
    struct Case {
        const char* touches;
        std::optional<FailCause> cause;  // what the kit's failed window says; none without it
        bool timeRed, touchRed;
        // The text expected in the time label; "best time" is what the scene put there, so it
        // means the popup changed nothing.
        const char* time;
    };
    // The stored best time of level 4 is 1.0 minutes and 12.9 seconds: the clock read 1:13.
    const std::vector<Case> cases{
        {"2", std::nullopt, true, false, "0:00"},
        {"0", std::nullopt, true, false, "0:00"},
        // The kit fails at the fourth touch: with three the clock ran out.
        {"3", std::nullopt, true, false, "0:00"},
        {" 4 ", std::nullopt, false, true, "1:13"},
        {"5", std::nullopt, false, true, "1:13"},
        {"three", std::nullopt, false, false, "best time"},  // no count: the window stays as the scene made it
        {"", std::nullopt, false, false, "best time"},
        {"3.5", std::nullopt, false, false, "best time"},
        // The kit's cause decides: out of bounds blames neither the clock nor the touches.
        {"1", FailCause::OutOfBounds, false, false, "1:13"},
        {"3", FailCause::OutOfBounds, false, false, "1:13"},
        {"2", FailCause::Clock, true, false, "0:00"},
        {"4", FailCause::Touches, false, true, "1:13"},
    };
    // Each row gets its own harness, so neither stored values nor colours carry over to the next.
    for (const auto& c : cases) {
        Harness h;
        // The level number picks the keys: 4 leads to Minutes4 and Seconds4.
        h.prefs().WriteInt("LevelID", 4);
        h.prefs().WriteFloat("Minutes4", 1.0f);
        // The record is one sum in seconds: 1.0 * 60 + 12.9 = 72.9, shown as 73 seconds, or 1:13.
        h.prefs().WriteFloat("Seconds4", 12.9f);
        Ref<UiText> time, timeLabel, timeCaption, touch, touchLabel;
        Ref<UiImage> timeFrame, touchFrame;
        Ref<SceneObject> window;
        Ref<Kit::FailedWindow> kit;
        h.Build([&](Scene& s) {
            auto& w = s.CreateObject("FailedWindow");
            // The window stays hidden through the first frame, so the popup fills it in only once
            // it is shown below.
            w.Hide();
            window = w;
            auto label = [&](const char* name, const char* text) -> Ref<UiText> {
                return s.CreateObject(name, &w).Add<UiText>(text);
            };
            time = label("Time", "best time");
            timeLabel = label("TimeRow", "Time");
            timeCaption = label("TimeCaption", "Time");
            touch = label("Touches", c.touches);
            touchLabel = label("TouchCaption", "Touches");
            timeFrame = s.CreateObject("TimeFrame", &w).Add<UiImage>();
            touchFrame = s.CreateObject("TouchFrame", &w).Add<UiImage>();
            // Rows without a cause get no kit window, which leaves the popup only the touches text
            // to judge by.
            if (c.cause) kit = w.Add<Kit::FailedWindow>();
            auto& stats = w.Add<FailedLevelStatsPopUp>();
            stats._timeText = time;
            stats._timeCaption = timeCaption;
            stats._timeRelatedText = {timeLabel};
            stats._timeFrame = timeFrame;
            stats._touchText = touch;
            stats._touchRelatedText = {touchLabel};
            stats._touchFrame = touchFrame;
        });
        h.Frames(1);
        // Rows with a cause hold plain digits, so std::stoi can read them; on a text like "three"
        // it would throw.
        if (kit) {
            // As the kit shows it: its own touches label is the scene's here.
            kit->Present(std::stoi(c.touches), *c.cause);
            touch->text = c.touches;
        } else {
            window->Show();
        }
        // Gives the popup a frame to fill in the labels after the window is shown.
        h.Frames(1);
        const std::string name = std::string(c.touches) + (c.cause ? " " + std::string(Kit::FailedWindow::CauseText(*c.cause)) : "");
        auto red = [](const Color& col) { return col == Red; };
        EXPECT_EQ(red(timeLabel->color), c.timeRed) << name;
        EXPECT_EQ(red(timeFrame->color), c.timeRed) << name;
        EXPECT_EQ(red(touchLabel->color), c.touchRed) << name;
        EXPECT_EQ(red(touchFrame->color), c.touchRed) << name;
        EXPECT_EQ(time->text, c.time) << name;
        const bool counted = std::string(c.time) != "best time";
        // The caption follows the blame: "Time left" beside 0:00 when the clock ran out, "Best
        // time left" beside the record otherwise, and the scene's own "Time" when the touches
        // could not be read.
        EXPECT_EQ(timeCaption->text, !counted ? "Time" : c.timeRed ? "Time left" : "Best time left") << name;
        // The popup reads the touches but must not rewrite them; even the spaces in " 4 " stay.
        EXPECT_EQ(touch->text, c.touches) << name;
    }
}

TEST(FailedLevelStatsPopUp, ShowsTheRecordAsTheClockReadItAndNoRecordAsZero) {
    struct Case {
        std::optional<float> minutes, seconds;
        const char* time;
    };
    // Minutes may carry a fraction, so they are turned into seconds before the sum is split again:
    // 2.5 * 60 + 59.99 = 209.99, shown as 210 seconds, or 3:30. Cutting 2.5 to 2 first would give
    // 3:00. A missing or unusable part counts as 0 without spoiling the other, so NAN minutes with
    // 5 seconds read 0:05.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, "0:00"},
        {1.0f, 5.7f, "1:06"},
        {2.5f, 59.99f, "3:30"},
        // No finish writes these: each reads as its default, 0.
        {1.0f, NAN, "1:00"},
        {1.0f, 1e30f, "1:00"},
        {1.0f, -3, "1:00"},
        {NAN, 5, "0:05"},
        {INFINITY, 5, "0:05"},
        {1e30f, 1e30f, "0:00"},
    };
    for (const auto& c : cases) {
        Harness h;
        // No LevelID is stored in this test, and the popup then reads the keys of level 0.
        if (c.minutes) h.prefs().WriteFloat("Minutes0", *c.minutes);
        if (c.seconds) h.prefs().WriteFloat("Seconds0", *c.seconds);
        Ref<UiText> time;
        h.Build([&](Scene& s) {
            auto& w = s.CreateObject("FailedWindow");
            auto& stats = w.Add<FailedLevelStatsPopUp>();
            time = s.CreateObject("Time", &w).Add<UiText>();
            stats._timeText = time;
            // Four touches blame the touches, so the record is shown; with three the label would
            // read 0:00 whatever is stored. The captions and frames are left unset, and the popup
            // has to work without them.
            stats._touchText = s.CreateObject("Touches", &w).Add<UiText>("4");
        });
        // The window is not hidden here, so the first frame already fills in the time.
        h.Frames(1);
        EXPECT_EQ(time->text, c.time);
    }
}

TEST(NextLevelButton, AddsOneToTheLevelReadWithADefaultOfOne) {
    struct Case {
        std::optional<int> stored;
        int after;
    };
    constexpr int most = std::numeric_limits<int>::max();
    // With nothing stored the level counts as 1 and becomes 2, while a stored 0 is taken as it is
    // and becomes 1. The largest int stays put, since adding one to it would overflow, which is
    // undefined for signed numbers.
    const std::vector<Case> cases{{std::nullopt, 2}, {0, 1}, {9, 10}, {most, most}};
    for (const auto& c : cases) {
        Harness h;
        if (c.stored) h.prefs().WriteInt("LevelID", *c.stored);
        Ref<NextLevelButton> button;
        h.Build([&](Scene& s) { button = s.CreateObject("NextLevel").Add<NextLevelButton>(); });
        button->IncreaseLevelIndex();
        // The default of -1 is no expected result, so a button that stored nothing fails the
        // check.
        EXPECT_EQ(h.prefs().ReadInt("LevelID", -1), c.after) << c.stored.value_or(-1);
    }
}
