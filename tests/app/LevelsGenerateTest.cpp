// `parking levels generate`: one seed gives one file, byte for byte; what it writes passes
// `levels check --drive`; a bad command line is refused naming the word at fault.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelsGenerate.h"
#include "content/Content.h"
#include "support/Files.h"

namespace {

using nlohmann::json;

// A status of -1 stands for a run that did not exit by itself, such as one ended by a signal, so
// it matches none of the statuses the tests expect.
struct Result {
    int status = -1;
    std::string out, err;
};

// The arguments reach the shell as they are, so a caller puts its own quotes round paths and names
// with spaces. Each call overwrites the same two files in the folder; the result holds their text,
// so an earlier result stays good after the next call.
Result Levels(const TestFiles::TempDir& dir, const std::string& args) {
    const std::string command = "'" PARKING_BINARY "' levels " + args + " >'" + dir / "out" + "' 2>'" + dir / "err" + "'";
    // What system() returns is a wait status, not the exit code: exit 2 has to be unpacked with
    // WEXITSTATUS, and that only means something once WIFEXITED holds.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TestFiles::ReadBytes(dir / "out"), TestFiles::ReadBytes(dir / "err")};
}

// Loaded at the first call and kept until the program ends, so the reference can be held freely.
const Ravelo::Content& Shipped() {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

}  // namespace

TEST(LevelsGenerate, OneSeedGivesOneFileThatPassesTheDrivenCheck) {
    TestFiles::TempDir dir;
    const std::string common = "generate --seed 11 --count 3 --jobs 4 --out ";
    const Result a = Levels(dir, common + "'" + dir / "a.json" + "'");
    ASSERT_EQ(a.status, 0) << a.err;
    const Result b = Levels(dir, common + "'" + dir / "b.json" + "'");
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string text = TestFiles::ReadBytes(dir / "a.json");
    // Compares bytes, not parsed JSON, so the order of keys and the way numbers are written must
    // repeat too, with four jobs at work in both runs.
    EXPECT_EQ(text, TestFiles::ReadBytes(dir / "b.json"));

    const json file = json::parse(text);
    EXPECT_EQ(file["generator"]["seed"], 11);
    ASSERT_EQ(file["levels"].size(), 3u);
    for (const json& level : file["levels"]) EXPECT_LT(level["seconds"].get<int>(), 120) << level.dump();
    const Result check = Levels(dir, "check '" + dir / "a.json" + "' --drive --car hatchback --car pickup --jobs 4");
    EXPECT_EQ(check.status, 0) << check.out << check.err;

    // Another seed, another file.
    ASSERT_EQ(Levels(dir, "generate --seed 12 --count 3 --jobs 4 --out '" + dir / "c.json" + "'").status, 0);
    EXPECT_NE(TestFiles::ReadBytes(dir / "c.json"), text);
}

TEST(LevelsGenerate, RefusesABadCommandLine) {
    TestFiles::TempDir dir;
    // Starts with a space because it is appended to a case's arguments.
    const std::string out = " --out '" + dir / "x.json" + "'";
    struct Case {
        std::string args, err;
    };
    // In the slalom case the kind and the place are each accepted alone and only the pair is
    // refused; the hovercraft stands behind a good kind, so the whole list has to be looked at.
    for (const Case& c : {Case{"--seed 1 --count 0" + out, "parking levels generate: --count 0: not a number from 1 to 60"},
                          Case{"--seed 1 --count 100000" + out, "parking levels generate: --count 100000: not a number from 1 to 60"},
                          Case{"--seed 1 --count 2 --kinds forward,hovercraft" + out, "parking levels generate: unknown kind \"hovercraft\""},
                          Case{"--seed 1 --count 2 --places Moon" + out, "parking levels generate: no place \"Moon\" in the city"},
                          Case{"--seed 1 --count 2 --kinds slalom --places 'High street'" + out,
                               "parking levels generate: kind \"slalom\" has no place among the places given"},
                          Case{"--seed x --count 2" + out, "parking levels generate: --seed x: not a number"},
                          Case{"--seed 1 --count 2", "parking levels generate: no --out FILE"},
                          Case{"--seed 1 --count 2 --fast" + out, "parking levels generate: unknown option --fast"}}) {
        const Result r = Levels(dir, "generate " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // rfind from position 0 can match only at the start, so this asks that the message begins
        // with the expected text; more may follow it.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << ": " << r.err;
        // The folder is shared by all the cases, so a file written by one would fail those after
        // it as well.
        EXPECT_FALSE(std::filesystem::exists(dir / "x.json")) << c.args;
    }
}

// The shipped pack is a level file the game reads, with the seed that made it.
TEST(LevelsGenerate, TheChallengesPackLoads) {
    const std::string text = TestFiles::ReadBytes(PARKING_SOURCE_DIR "/assets/packs/challenges.json");
    EXPECT_EQ(json::parse(text)["generator"]["seed"], 2027);
    // The props come from the shipped content, so the pack is parsed against the same props as the
    // game's own.
    EXPECT_EQ(Ravelo::Game::ParseLevels(text, "challenges.json", Shipped().props).size(), 40u);
}
