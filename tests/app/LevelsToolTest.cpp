// `parking levels check`: a way in for every level and car of the shipped file, the pairs
// without one named, and a file or command line it cannot use refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Result {
    int status = -1;
    std::string out, err;
};

Result Check(const TestFiles::TempDir& dir, const std::string& args) {
    const std::string command = "'" PARKING_BINARY "' levels check " + args + " >'" + dir / "out" + "' 2>'" + dir / "err" + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TestFiles::ReadBytes(dir / "out"), TestFiles::ReadBytes(dir / "err")};
}

json Shipped() { return json::parse(TestFiles::ReadBytes(PARKING_SOURCE_DIR "/assets/levels.json")); }

json Wall(float x, float z, float width, float length) {
    return {{"kind", "wall"}, {"position", {x, z}}, {"size", {width, 1.2, length}}};
}

}  // namespace

TEST(LevelsCheck, FindsAWayInForEveryLevelAndCarOfTheShippedFile) {
    TestFiles::TempDir dir;
    const Result r = Check(dir, "--json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_TRUE(j["ok"].get<bool>());
    ASSERT_EQ(j["pairs"].size(), 70u);
    for (const json& p : j["pairs"]) {
        EXPECT_EQ(p["outcome"], "found") << p.dump();
        EXPECT_GE(p["segments"].get<int>(), 1) << p.dump();
        EXPECT_GT(p["clearance"].get<float>(), 0.f) << p.dump();
    }
}

// Three levels spoilt three ways, for one car: each named with what is wrong, the others fine.
TEST(LevelsCheck, NamesEveryLevelWithoutAWayInAndExitsOne) {
    TestFiles::TempDir dir;
    json levels = Shipped();
    auto& walled = levels["levels"][0];  // the bay at (0, 20), 3.2 by 6 m, shut in by walls
    for (const json& w : {Wall(0, 16.5f, 5, 0.4f), Wall(0, 23.5f, 5, 0.4f), Wall(-2.3f, 20, 0.4f, 7.5f), Wall(2.3f, 20, 0.4f, 7.5f)})
        walled["obstacles"].push_back(w);
    levels["levels"][1]["obstacles"].push_back(Wall(0.5f, 1, 1, 1));  // where the car spawns
    levels["levels"][2]["bay"]["size"] = {1.5, 6};
    TestFiles::WriteBytes(dir / "levels.json", levels.dump());
    const Result r = Check(dir, "'" + dir / "levels.json" + "' --car hatchback");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err,
              "levels check: level 1 (Forward bay) with the hatchback: no way in\n"
              "levels check: level 2 (Reverse bay) with the hatchback: the car stands in an obstacle\n"
              "levels check: level 3 (Side bay) with the hatchback: the car does not fit the bay\n");
    std::istringstream rows(r.out);
    int lines = 0;
    for (std::string line; std::getline(rows, line);) ++lines;
    EXPECT_EQ(lines, 11) << r.out;  // a heading and a row a level
}

TEST(LevelsCheck, RefusesABrokenFileAndABadCommandLine) {
    TestFiles::TempDir dir;
    TestFiles::WriteBytes(dir / "broken.json", "{\"levels\": [");
    struct Case {
        std::string args, err;
    };
    for (const Case& c : {Case{"'" + dir / "broken.json" + "'", "parking: " + dir / "broken.json"},
                          Case{"--jobs 0", "parking levels: --jobs 0: not a number from 1 to 256"},
                          Case{"--car Tractor", "parking levels: no car \"Tractor\" in the catalogue"},
                          Case{"--speed", "parking levels: unknown option --speed"}}) {
        const Result r = Check(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

// The level options, driven by the autopilot for two cars: a bay whose own car pulls out after
// four seconds and drives off (the car waits for it, so it parks later than that), a bay to be
// parked across, facing a heading, a bay upstairs on the deck up the narrowed ramp, and the same
// bay from beside the ramp's top, where the way up goes round by the ramp's foot (across its
// side the car would stick).
TEST(LevelsCheck, TheAutopilotHonoursTheLevelOptions) {
    TestFiles::TempDir dir;
    TestFiles::WriteBytes(dir / "levels.json", R"({"levels": [
 {"name": "Pull out", "place": "North car park", "seconds": 60, "time": "night", "facing": "forward",
  "spawn": {"position": [0, 0]}, "bay": {"position": [0, 20], "size": [3.2, 6]},
  "obstacles": [{"kind": "car", "position": [0, 20.5], "size": [1.8, 1.4, 4.4],
                 "moves": {"after": 4, "speed": 2, "then": "leave",
                           "path": [{"position": [0, 15]}, {"position": [6, 11], "heading": 70}, {"position": [14, 11], "heading": 90}]}},
                {"kind": "wall", "position": [0, 23.6], "size": [10, 1.2, 0.3]}]},
 {"name": "Across", "place": "North car park", "seconds": 60, "facing": 90, "facingTolerance": 10,
  "spawn": {"position": [0, 0]}, "bay": {"position": [0, 20], "size": [5.6, 6]},
  "obstacles": [{"kind": "wall", "position": [0, 23.6], "size": [10, 1.2, 0.3]}]},
 {"name": "Upstairs", "place": "Deck", "seconds": 120, "narrowRamp": 3.2,
  "spawn": {"position": [0, 0]}, "bay": {"position": [0, 71.5], "size": [3, 5.6], "height": 3.2},
  "obstacles": [{"kind": "car", "position": [-3.1, 71.5], "size": [1.8, 1.4, 4.4], "height": 3.2},
                {"kind": "car", "position": [3.1, 71.5], "size": [1.8, 1.4, 4.4], "height": 3.2}]},
 {"name": "Beside the ramp", "place": "Deck", "seconds": 120,
  "spawn": {"position": [8, 24]}, "bay": {"position": [0, 71.5], "size": [3, 5.6], "height": 3.2}}]})");
    const Result r = Check(dir, "'" + dir / "levels.json" + "' --drive --car hatchback --car pickup --json");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const json j = json::parse(r.out);
    ASSERT_EQ(j["pairs"].size(), 8u);
    for (const json& p : j["pairs"]) {
        EXPECT_TRUE(p["parked"].get<bool>()) << p.dump();
        EXPECT_EQ(p["touches"], 0) << p.dump();
        // The car that pulls out is gone after its 4 s wait and some 10 s of driving.
        if (p["level"] == 1) {
            EXPECT_GT(p["seconds"].get<float>(), 14.f) << p.dump();
        }
    }
}
