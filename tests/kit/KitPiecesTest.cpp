// The small kit pieces: the first-run step, the camera cycler, the paint holder and the level
// file's errors.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "testing/Harness.h"
#include "platform/kit/CameraCycler.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/FirstRun.h"
#include "platform/kit/PaintHolder.h"

using namespace Engine;

// Apply reports whether it was the first run. The second call must return false and leave the
// stored 0 alone: zero is a real choice of the player, so it may not be taken for a setting nobody
// has made yet.
TEST(FirstRun, SwitchesTheAmbientSoundOnOnlyOnAStoreThatNeverRan) {
    Harness h;
    EXPECT_TRUE(Kit::FirstRun::Apply());
    EXPECT_EQ(h.prefs().ReadInt("AmbientSound"), 3);
    h.prefs().WriteInt("AmbientSound", 0);  // the player switched it off
    EXPECT_FALSE(Kit::FirstRun::Apply());
    EXPECT_EQ(h.prefs().ReadInt("AmbientSound"), 0);
}

// The layout of a first run follows the machine: the keyboard without a touch screen, the
// wheel (the key left at its default, 0) with one; a layout stored before stays.
TEST(FirstRun, PicksTheKeyboardLayoutOnlyWhereThereIsNoTouchScreen) {
    struct Case {
        bool touchScreen;
        int storedBefore;  // -1: none
        int expected;
        // Whether the key exists after the first run. Without a touch screen and with nothing
        // stored, 3 is written; with a touch screen nothing is.
        bool stored;
    };
    for (const Case c : {Case{false, -1, 3, true}, Case{true, -1, 0, false}, Case{false, 1, 1, true}}) {
        Harness h;
        Input::SetTouchScreen(c.touchScreen);
        if (c.storedBefore >= 0) h.prefs().WriteInt("ControlType", c.storedBefore);
        // True even in the case with a layout already stored: a ControlType key alone does not
        // count as an earlier run.
        EXPECT_TRUE(Kit::FirstRun::Apply());
        // The read below falls back to 0, so it cannot tell a stored 0 from a missing key; only
        // this check shows that the touch screen case wrote nothing.
        EXPECT_EQ(h.prefs().Exists("ControlType"), c.stored) << c.touchScreen;
        EXPECT_EQ(h.prefs().ReadInt("ControlType", 0), c.expected) << c.touchScreen;
        // Later runs leave the choice of the settings screen alone.
        h.prefs().WriteInt("ControlType", 1);
        // Without a touch screen a first run would store 3, so this is the setting under which a
        // wrongly repeated step would overwrite the 1.
        Input::SetTouchScreen(false);
        EXPECT_FALSE(Kit::FirstRun::Apply());
        EXPECT_EQ(h.prefs().ReadInt("ControlType", 0), 1);
    }
}

TEST(FirstRun, RunsWhenItsSceneLoads) {
    Harness h;
    // Nothing here calls Apply: building a scene that holds the component has to be enough.
    h.Build([](Scene& s) { s.CreateObject("Kit").Add<Kit::FirstRun>(); });
    EXPECT_EQ(h.prefs().ReadInt("AmbientSound"), 3);
}

TEST(CameraCycler, NextWrapsAndShowsOneViewOnlyWhileChangesAreAllowed) {
    Harness h;
    Kit::CameraCycler* cycler = nullptr;
    SceneObject* views[3];
    h.Build([&](Scene& s) {
        auto& car = s.CreateObject("Car");
        cycler = &car.Add<Kit::CameraCycler>();
        for (int i = 0; i < 3; ++i) {
            views[i] = &s.CreateObject("View" + std::to_string(i), &car);
            cycler->views.emplace_back(views[i]);
        }
    });
    h.Frames(1);
    // One digit per view in order, so "010" means that the second view alone is shown. Comparing
    // the whole string also catches two views shown at once, or none.
    auto shown = [&] {
        std::string s;
        for (auto* v : views) s += v->IsSelfShown() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "100");
    // Three steps from "100" go through every view, and the last one wraps from index 2 back to 0.
    for (const char* want : {"010", "001", "100"}) {
        cycler->Next();
        EXPECT_EQ(shown(), want);
    }
    cycler->allowChanges = false;
    cycler->Next();
    EXPECT_EQ(shown(), "100");
    // The index is checked as well as the views: if it moved on while changes are off, the next
    // allowed step would skip a view.
    EXPECT_EQ(cycler->current, 0);
}

// The stored colour id of the car is restored when it is one of the eight; anything else, or no
// key, leaves the factory paint.
TEST(PaintHolder, RestoresColoursZeroToSevenOnly) {
    // Every palette colour below has zero green and blue, so this grey cannot be mistaken for a
    // restored one.
    const Color factory{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        // The mark for no key is -100 because -1 is itself one of the bad stored values tried.
        int stored;  // -100: no key
        int want;    // -1: factory
    };
    for (Case c : {Case{0, 0}, Case{7, 7}, Case{8, -1}, Case{-1, -1}, Case{-100, -1}}) {
        Harness h;
        if (c.stored != -100) h.prefs().WriteInt("CarColor4", c.stored);
        // 3 is a valid id, so a holder that read the wrong car's key would turn up with colour 3
        // in the cases that expect the factory paint.
        h.prefs().WriteInt("CarColor0", 3);  // another car's colour
        Kit::PaintHolder* holder = nullptr;
        h.Build([&](Scene& s) {
            holder = &s.CreateObject("Car").Add<Kit::PaintHolder>();
            holder->carId = "4";
            // Ten colours, two more than the ids accepted: a stored 8 has an entry here, so it
            // must be refused by the range 0 to 7 and not by the length of the list.
            for (int i = 0; i < 10; ++i) holder->colors.push_back({i / 10.f, 0, 0, 1});
            holder->paint = MakeMaterial("paint", factory);
        });
        h.Frames(1);
        const Color want = c.want < 0 ? factory : holder->colors[c.want];
        EXPECT_EQ(holder->paint->mainColor, want) << c.stored;
    }
}

TEST(FinishWindow, TheClockTextIsAClockForAnyReading) {
    // Part seconds round up, so 75.9 becomes 76 and reads 1:16, and 0.2 still shows 0:01: the
    // clock reads 0:00 only when no time is left. Negative readings and NaN show 0:00, and huge or
    // infinite ones stop at 99:59; converting such floats straight to an integer would be
    // undefined.
    const std::pair<float, const char*> rows[] = {
        {75.9f, "1:16"}, {75.0f, "1:15"}, {0.2f, "0:01"}, {0, "0:00"}, {-1, "0:00"}, {NAN, "0:00"}, {1e30f, "99:59"}, {INFINITY, "99:59"}};
    for (auto [seconds, shown] : rows) EXPECT_EQ(Kit::ClockText(seconds), shown) << seconds;
}
