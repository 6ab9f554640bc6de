// The level file's reader: what it reads, and a bad file refused in one line naming the file, the
// level and the fault.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/Levels.h"
#include "platform/engine/Log.h"

namespace {

using Engine::Vec2;
using Ravelo::Game::ParseLevels;

const Ravelo::Game::PropTable& Table() {
    static const auto table = Ravelo::Game::ParsePropTable(
        R"({"props": [{"kind": "cone", "name": "Cone", "size": [0.4, 0.7, 0.4], "mass": 3, "color": [1, 0.4, 0],
            "parts": [{"name": "Body", "shape": "cylinder", "position": [0, 0.35, 0], "size": [0.4, 0.7, 0.4]}]}]})",
        "props.json");
    return table;
}

// An older file's routes (the autopilot plans its own way now) are ignored, with one warning.
TEST(Levels, ReadsLevelsAndIgnoresAnOldFilesRoutesWithOneWarning) {
    Engine::Log::StartCapture();
    const std::string route = R"("route": [{"position": [3, 0]}, {"position": [3, 4], "reverse": true}])";
    auto levels = ParseLevels(R"({"levels": [{"name": "First", "seconds": 45,
        "spawn": {"position": [1, 2], "heading": 90},
        "bay": {"position": [3, 4], "heading": 180, "size": [2.5, 5]}, "facing": "reverse", "reward": 600,
        "obstacles": [{"kind": "cone", "position": [0, 1], "size": [0.4, 0.7, 0.4]}], )" + route + R"(},
        {"seconds": 30, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]}, "facing": "forward", )" +
                                   route + "}]}",
                              "levels.json", Table());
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
    int warnings = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.level == Engine::Log::Level::Warning) {
            ++warnings;
            EXPECT_EQ(line.text, "levels.json: the levels' \"route\" entries are ignored: the autopilot plans its own way in");
        }
    EXPECT_EQ(warnings, 1);
    Engine::Log::Reset();
}

// One line that names the file, the level and what is wrong.
TEST(Levels, BadFilesAreRefusedWithTheFileTheLevelAndTheFault) {
    const std::string good = R"("seconds": 30, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]})";
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"{\"levels\": [", "levels.json: malformed JSON"},
        {"{\"stages\": []}", "levels.json: no list \"levels\""},
        {"{\"levels\": []}", "levels.json: \"levels\" holds 0 levels; the career has 1 to 60"},
        {"{\"levels\": [{" + good + "}, {\"name\": \"Second\", \"seconds\": 30, \"bay\": {\"position\": [0, 9], \"size\": [3, 5]}}]}",
         "levels.json, level 2 (Second): no spawn point"},
        {"{\"levels\": [{\"seconds\": 30, \"spawn\": {\"position\": [0, 0]}}]}", "levels.json, level 1: no bay"},
        {"{\"levels\": [{\"seconds\": 30, \"spawn\": {\"position\": [0]}, \"bay\": {\"position\": [0, 9], \"size\": [3, 5]}}]}",
         "levels.json, level 1: spawn: \"position\" is not a list of 2 numbers"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{\"position\": [1, 1]}]}]}",
         "levels.json, level 1: obstacle 0: no \"size\""},
        // Figures beyond any type or beyond any level, and fields of another kind.
        {"{\"levels\": [{\"seconds\": 1e400}]}", "levels.json: malformed JSON"},
        {"{\"levels\": [{\"seconds\": 1e10}]}", "levels.json, level 1: \"seconds\" must be from 0 to 3600 seconds"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{\"position\": [1, 1], \"size\": [1, 1e39, 1]}]}]}",
         "levels.json, level 1: obstacle 0: \"size\" must be from 0 to 1000 metres"},
        {"{\"levels\": [{\"seconds\": 30, \"spawn\": {\"position\": [0, 0], \"heading\": 1e300}, \"bay\": {}}]}",
         "levels.json, level 1: spawn: \"heading\" must be from -360 to 360 degrees"},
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
            ParseLevels(c.text, "levels.json", Table());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(c.message, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

}  // namespace
