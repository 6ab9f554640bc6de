// The small kit pieces: the first-run step, the camera cycler, the paint holder and the level
// file's errors.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/Input.h"
#include "testing/Harness.h"
#include "platform/kit/CameraCycler.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/FirstRun.h"
#include "platform/kit/LevelSet.h"
#include "platform/kit/PaintHolder.h"

using namespace Engine;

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
        bool stored;
    };
    for (const Case c : {Case{false, -1, 3, true}, Case{true, -1, 0, false}, Case{false, 1, 1, true}}) {
        Harness h;
        Input::SetTouchScreen(c.touchScreen);
        if (c.storedBefore >= 0) h.prefs().WriteInt("ControlType", c.storedBefore);
        EXPECT_TRUE(Kit::FirstRun::Apply());
        EXPECT_EQ(h.prefs().Exists("ControlType"), c.stored) << c.touchScreen;
        EXPECT_EQ(h.prefs().ReadInt("ControlType", 0), c.expected) << c.touchScreen;
        // Later runs leave the choice of the settings screen alone.
        h.prefs().WriteInt("ControlType", 1);
        Input::SetTouchScreen(false);
        EXPECT_FALSE(Kit::FirstRun::Apply());
        EXPECT_EQ(h.prefs().ReadInt("ControlType", 0), 1);
    }
}

TEST(FirstRun, RunsWhenItsSceneLoads) {
    Harness h;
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
    auto shown = [&] {
        std::string s;
        for (auto* v : views) s += v->IsSelfShown() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "100");
    for (const char* want : {"010", "001", "100"}) {
        cycler->Next();
        EXPECT_EQ(shown(), want);
    }
    cycler->allowChanges = false;
    cycler->Next();
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(cycler->current, 0);
}

// The stored colour id of the car is restored when it is one of the eight; anything else, or no
// key, leaves the factory paint.
TEST(PaintHolder, RestoresColoursZeroToSevenOnly) {
    const Color factory{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        int stored;  // -100: no key
        int want;    // -1: factory
    };
    for (Case c : {Case{0, 0}, Case{7, 7}, Case{8, -1}, Case{-1, -1}, Case{-100, -1}}) {
        Harness h;
        if (c.stored != -100) h.prefs().WriteInt("CarColor4", c.stored);
        h.prefs().WriteInt("CarColor0", 3);  // another car's colour
        Kit::PaintHolder* holder = nullptr;
        h.Build([&](Scene& s) {
            holder = &s.CreateObject("Car").Add<Kit::PaintHolder>();
            holder->carId = "4";
            for (int i = 0; i < 10; ++i) holder->colors.push_back({i / 10.f, 0, 0, 1});
            holder->paint = MakeMaterial("paint", factory);
        });
        h.Frames(1);
        const Color want = c.want < 0 ? factory : holder->colors[c.want];
        EXPECT_EQ(holder->paint->mainColor, want) << c.stored;
    }
}

TEST(LevelSet, ReadsLevelsWithTheirRoutes) {
    auto levels = Kit::ParseLevels(R"({"levels": [{"name": "First", "seconds": 45,
        "spawn": {"position": [1, 2], "heading": 90},
        "bay": {"position": [3, 4], "heading": 180, "size": [2.5, 5]}, "facing": "reverse", "reward": 600,
        "obstacles": [{"kind": "cone", "position": [0, 1], "size": [0.4, 0.7, 0.4]}],
        "route": [{"position": [3, 0]}, {"position": [3, 4], "reverse": true, "speed": 1.5}]},
        {"seconds": 30, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]}, "facing": "forward"}]})",
                                   "levels.json");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].facing, Kit::Facing::Reverse);
    EXPECT_EQ(levels[0].reward, 600);
    EXPECT_EQ(levels[1].facing, Kit::Facing::Forward);
    EXPECT_EQ(levels[1].reward, Kit::LevelData{}.reward) << "missing: the default";
    const auto& l = levels[0];
    EXPECT_EQ(l.name, "First");
    EXPECT_EQ(l.seconds, 45);
    EXPECT_EQ(l.spawn.position, Vec2(1, 2));
    EXPECT_EQ(l.spawn.heading, 90);
    EXPECT_EQ(l.bay.heading, 180);
    EXPECT_EQ(l.baySize, Vec2(2.5f, 5));
    ASSERT_EQ(l.obstacles.size(), 1u);
    EXPECT_EQ(l.obstacles[0].kind, "cone");
    ASSERT_EQ(l.route.size(), 2u);
    EXPECT_FALSE(l.route[0].reverse);
    EXPECT_TRUE(l.route[1].reverse);
    EXPECT_EQ(l.route[1].speed, 1.5f);
}

// One line that names the file, the level and what is wrong.
TEST(LevelSet, BadFilesAreRefusedWithTheFileTheLevelAndTheFault) {
    const std::string good = R"("seconds": 30, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]})";
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"{\"levels\": [", "levels.json: malformed JSON"},
        {"{\"stages\": []}", "levels.json: no list \"levels\""},
        {"{\"levels\": []}", "levels.json: no levels"},
        {"{\"levels\": [{" + good + "}, {\"name\": \"Second\", \"seconds\": 30, \"bay\": {\"position\": [0, 9], \"size\": [3, 5]}}]}",
         "levels.json, level 2 (Second): no spawn point"},
        {"{\"levels\": [{\"seconds\": 30, \"spawn\": {\"position\": [0, 0]}}]}", "levels.json, level 1: no bay"},
        {"{\"levels\": [{\"seconds\": 30, \"spawn\": {\"position\": [0]}, \"bay\": {\"position\": [0, 9], \"size\": [3, 5]}}]}",
         "levels.json, level 1: spawn: \"position\" is not a list of 2 numbers"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{\"position\": [1, 1]}]}]}",
         "levels.json, level 1: obstacle 0: no \"size\""},
        {"{\"levels\": [{" + good + ", \"route\": [{\"position\": [1, \"x\"]}]}]}",
         "levels.json, level 1: waypoint 0: \"position\" is not a list of 2 numbers"},
        // Figures beyond any type or beyond any level, and fields of another kind.
        {"{\"levels\": [{\"seconds\": 1e400}]}", "levels.json: malformed JSON"},
        {"{\"levels\": [{\"seconds\": 1e10}]}", "levels.json, level 1: \"seconds\" must be from 0 to 3600 seconds"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{\"position\": [1, 1], \"size\": [1, 1e39, 1]}]}]}",
         "levels.json, level 1: obstacle 0: \"size\" must be from 0 to 1000 metres"},
        {"{\"levels\": [{\"seconds\": 30, \"spawn\": {\"position\": [0, 0], \"heading\": 1e300}, \"bay\": {}}]}",
         "levels.json, level 1: spawn: \"heading\" must be from -360 to 360 degrees"},
        {"{\"levels\": [{" + good + ", \"route\": [{\"position\": [1, 1], \"reverse\": \"yes\"}]}]}",
         "levels.json, level 1: waypoint 0: \"reverse\" is not true or false"},
        {"{\"levels\": [{" + good + ", \"route\": [{\"position\": [1, 1], \"speed\": 0}]}]}",
         "levels.json, level 1: waypoint 0: \"speed\" must be more than 0"},
        {"{\"levels\": [{\"name\": 5, " + good + "}]}", "levels.json, level 1: \"name\" is not a text"},
        {"{\"levels\": [{" + good + ", \"facing\": \"sideways\"}]}",
         "levels.json, level 1: \"facing\" is neither \"forward\" nor \"reverse\""},
        {"{\"levels\": [{" + good + ", \"facing\": 1}]}", "levels.json, level 1: \"facing\" is not a text"},
        {"{\"levels\": [{" + good + ", \"reward\": -5}]}",
         "levels.json, level 1: \"reward\" must be from 0 to 100000 dollars"},
        {"{\"levels\": [{" + good + ", \"reward\": 12.5}]}",
         "levels.json, level 1: \"reward\" is not a whole number of dollars"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{\"kind\": 1, \"position\": [1, 1], \"size\": [1, 1, 1]}]}]}",
         "levels.json, level 1: obstacle 0: \"kind\" is not a text"},
    };
    for (const Case& c : cases) {
        try {
            Kit::ParseLevels(c.text, "levels.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(c.message, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    EXPECT_THROW(Kit::LoadLevels("/nonexistent/levels.json"), std::runtime_error);
}

TEST(FinishWindow, TheClockTextIsAClockForAnyReading) {
    const std::pair<float, const char*> rows[] = {
        {75.9f, "1:16"}, {75.0f, "1:15"}, {0.2f, "0:01"}, {0, "0:00"}, {-1, "0:00"}, {NAN, "0:00"}, {1e30f, "99:59"}, {INFINITY, "99:59"}};
    for (auto [seconds, shown] : rows) EXPECT_EQ(Kit::ClockText(seconds), shown) << seconds;
}
