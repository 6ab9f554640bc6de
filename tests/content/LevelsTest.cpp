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

// Built on the first call and shared by every test here. It holds the one kind "cone", though the
// levels below also use "car" obstacles, so that kind has to be accepted without an entry in the
// table.
const Ravelo::Game::PropTable& Table() {
    static const auto table = Ravelo::Game::ParsePropTable(
        R"({"props": [{"kind": "cone", "name": "Cone", "size": [0.4, 0.7, 0.4], "mass": 3, "color": [1, 0.4, 0],
            "parts": [{"name": "Body", "shape": "cylinder", "position": [0, 0.35, 0], "size": [0.4, 0.7, 0.4]}]}]})",
        "props.json");
    return table;
}

// An older file's routes (the autopilot plans its own way now) are ignored, with one warning.
TEST(Levels, ReadsLevelsAndIgnoresAnOldFilesRoutesWithOneWarning) {
    // Capturing must begin before the parse, as the warning is given while the file is read.
    Engine::Log::StartCapture();
    // The same route goes into both levels. Two levels with one warning between them is what shows
    // that the warning is given once for the file and not once for each level.
    const std::string route = R"("route": [{"position": [3, 0]}, {"position": [3, 4], "reverse": true}])";
    // The first level fills in its fields with values that differ from one another, so a mix-up
    // between two of them would show. The second leaves out the name, the headings, the reward and
    // the obstacles, to see that they are optional.
    auto levels = ParseLevels(R"({"levels": [{"name": "First", "seconds": 45,
        "spawn": {"position": [1, 2], "heading": 90},
        "bay": {"position": [3, 4], "heading": 180, "size": [2.5, 5]}, "facing": "reverse", "reward": 600,
        "obstacles": [{"kind": "cone", "position": [0, 1], "size": [0.4, 0.7, 0.4]}], )" + route + R"(},
        {"seconds": 30, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]}, "facing": "forward", )" +
                                   route + "}]}",
                              "levels.json", Table());
    // Both levels are indexed below, so a wrong count must end the test here.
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
    // Only warnings are counted, so other log lines may come and go without upsetting the test.
    for (const auto& line : Engine::Log::Captured())
        if (line.level == Engine::Log::Level::Warning) {
            ++warnings;
            EXPECT_EQ(line.text, "levels.json: the levels' \"route\" entries are ignored: the autopilot plans its own way in");
        }
    EXPECT_EQ(warnings, 1);
    Engine::Log::Reset();
}

// The options a level may carry: the way the car must face, the time of day, a parked car
// that pulls out on a timer.
TEST(Levels, ReadsTheLevelOptions) {
    // The first level carries all the options at once, and the second shows what a level gets when
    // it names nearly none. Here "facing" is a number, where the test above gives it as a word.
    const auto levels = ParseLevels(R"({"levels": [{"seconds": 60, "spawn": {"position": [0, 0]},
        "bay": {"position": [0, 9], "heading": 90, "size": [6, 6], "height": 3.2}, "facing": -90, "facingTolerance": 15,
        "time": "night", "narrowRamp": 3.4,
        "obstacles": [{"kind": "car", "position": [3, 9], "size": [1.8, 1.4, 4.4],
                       "moves": {"after": 5, "speed": 1.5, "path": [{"position": [3, 4], "heading": 0},
                                                                    {"position": [10, 4], "heading": 90}], "then": "leave"}},
                      {"kind": "car", "position": [-3, 9], "size": [1.8, 1.4, 4.4], "height": 3.2}]},
        {"seconds": 60, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]}, "time": "day"}]})",
                                    "levels.json", Table());
    ASSERT_EQ(levels.size(), 2u);
    const auto& l = levels[0];
    // A number selects the Heading mode and is kept in facingHeading. The sign stays as written:
    // -90 is not turned into 270.
    EXPECT_EQ(l.facing, Kit::Facing::Heading);
    EXPECT_EQ(l.facingHeading, -90);
    EXPECT_EQ(l.facingTolerance, 15);
    EXPECT_TRUE(l.night);
    // Guards the indexing of both obstacles below.
    ASSERT_EQ(l.obstacles.size(), 2u);
    const auto& m = l.obstacles[0].move;
    EXPECT_EQ(m.after, 5);
    EXPECT_EQ(m.speed, 1.5f);
    ASSERT_EQ(m.path.size(), 2u);
    // The second point is checked, not the first, so a reader that kept one point or lost their
    // order would be caught.
    EXPECT_EQ(m.path[1].position, Vec2(10, 4));
    EXPECT_EQ(m.path[1].heading, 90);
    // Set by "then": "leave".
    EXPECT_TRUE(m.leaves);
    EXPECT_TRUE(l.obstacles[1].move.path.empty()) << "a parked car without \"moves\" stands";
    // The file's 3.2 is read into a float, so the expected value needs the f suffix. The double
    // 3.2 is a slightly different number and would not compare equal. 1.5 above has an exact value
    // in both types.
    EXPECT_EQ(l.obstacles[1].height, 3.2f);
    EXPECT_EQ(l.bayHeight, 3.2f);
    EXPECT_EQ(l.narrowRamp, 3.4f);
    // This level says "day" outright, so the word must be accepted and not merely be the default.
    EXPECT_FALSE(levels[1].night);
    // With no "facing" the car may stand either way, and the tolerance stays at its default. A
    // tolerance given without a facing is refused, as a case below shows.
    EXPECT_EQ(levels[1].facing, Kit::Facing::Any);
    EXPECT_EQ(levels[1].facingTolerance, Kit::LevelData{}.facingTolerance);
}

// One line that names the file, the level and what is wrong.
TEST(Levels, BadFilesAreRefusedWithTheFileTheLevelAndTheFault) {
    // The fields a level cannot do without, lacking the braces so that a case can add its one
    // fault after them. There is no name, so messages say "level 1" with nothing in brackets. The
    // 30 seconds matter to the case about the clock.
    const std::string good = R"("seconds": 30, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]})";
    // The car starts at [3, 9], and two cases depend on it: a path whose first point is that same
    // spot, and the time the car needs to reach [3, 1].
    const std::string car = R"("kind": "car", "position": [3, 9], "size": [1.8, 1.4, 4.4])";
    // One point, 8 metres from where the car stands.
    const std::string path = R"("path": [{"position": [3, 1]}])";
    struct Case {
        std::string text, message;
    };
    // Levels are numbered from 1 in the messages, obstacles and path points from 0. Several texts
    // hold more than one fault, and the expected message then fixes the order of the checks: 1e10
    // seconds is refused before the missing spawn, a wild spawn heading before the empty bay, a
    // missing "after" before the empty path, and a cone with "moves" before anything inside it. In
    // the clock case the car sets off at 29 s and takes 4 s for its 8 metres, so it would stop at
    // 33 s, past the level's 30.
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
         "levels.json, level 1: \"facing\" is neither \"forward\", \"reverse\" nor a heading"},
        {"{\"levels\": [{" + good + ", \"facing\": [1]}]}", "levels.json, level 1: \"facing\" is not a text"},
        {"{\"levels\": [{" + good + ", \"facing\": 400}]}",
         "levels.json, level 1: \"facing\" must be from -360 to 360 degrees"},
        {"{\"levels\": [{" + good + ", \"facingTolerance\": 20}]}",
         "levels.json, level 1: \"facingTolerance\" without a \"facing\""},
        {"{\"levels\": [{" + good + ", \"facing\": \"reverse\", \"facingTolerance\": 2}]}",
         "levels.json, level 1: \"facingTolerance\" must be from 5 to 90 degrees"},
        {"{\"levels\": [{" + good + ", \"time\": \"dusk\"}]}",
         "levels.json, level 1: \"time\" is neither \"day\" nor \"night\""},
        {"{\"levels\": [{" + good + ", \"narrowRamp\": 9}]}",
         "levels.json, level 1: \"narrowRamp\" must be from 2.5 to 6.5 metres"},
        {"{\"levels\": [{\"seconds\": 30, \"spawn\": {\"position\": [0, 0]}, \"bay\": {\"position\": [0, 9], \"size\": [3, 5], \"height\": -3}}]}",
         "levels.json, level 1: bay: \"height\" must be from 0 to 100 metres"},
        // An obstacle that drives off.
        {"{\"levels\": [{" + good + ", \"obstacles\": [{" + car + ", \"moves\": 3}]}]}",
         "levels.json, level 1: obstacle 0: moves: is not an object"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{" + car + ", \"moves\": {\"path\": []}}]}]}",
         "levels.json, level 1: obstacle 0: moves: no \"after\""},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{" + car + ", \"moves\": {\"after\": 2, \"path\": []}}]}]}",
         "levels.json, level 1: obstacle 0: moves: \"path\" is empty"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{" + car + ", \"moves\": {\"after\": 2, \"speed\": 40, " + path + "}}]}]}",
         "levels.json, level 1: obstacle 0: moves: \"speed\" must be from 0.5 to 10 metres a second"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{" + car + ", \"moves\": {\"after\": 2, \"path\": [{\"position\": [3, 9]}]}}]}]}",
         "levels.json, level 1: obstacle 0: moves: path 0: stands where the obstacle stood before it"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{" + car + ", \"moves\": {\"after\": 2, " + path + ", \"then\": \"fly\"}}]}]}",
         "levels.json, level 1: obstacle 0: moves: \"then\" is neither \"stop\" nor \"leave\""},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{" + car + ", \"moves\": {\"after\": 29, " + path + "}}]}]}",
         "levels.json, level 1: obstacle 0: moves: it drives until 33 s, past the level's clock of 30 s"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{\"kind\": \"cone\", \"position\": [1, 1], \"size\": [1, 1, 1], \"moves\": {}}]}]}",
         "levels.json, level 1: obstacle 0: a cone does not move"},
        {"{\"levels\": [{" + good + ", \"reward\": -5}]}",
         "levels.json, level 1: \"reward\" must be from 0 to 100000 dollars"},
        {"{\"levels\": [{" + good + ", \"reward\": 12.5}]}",
         "levels.json, level 1: \"reward\" is not a whole number of dollars"},
        {"{\"levels\": [{" + good + ", \"obstacles\": [{\"kind\": 1, \"position\": [1, 1], \"size\": [1, 1, 1]}]}]}",
         "levels.json, level 1: obstacle 0: \"kind\" is not a text"},
    };
    // There is no trace scope here: a failure prints the case's text or the message itself, and
    // that tells which case it was.
    for (const Case& c : cases) {
        try {
            // The text is passed in directly and "levels.json" is just the name for messages, so
            // no file is needed.
            ParseLevels(c.text, "levels.json", Table());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // The message must start with the expected text, so a case may leave out the tail of a
            // long one.
            EXPECT_EQ(what.rfind(c.message, 0), 0u) << what;
            // The second half of the promise: however the text is broken, even when the JSON
            // parser is what refuses it, the message stays on one line.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

}  // namespace
