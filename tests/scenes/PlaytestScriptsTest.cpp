// The headless playtests of tests/scripts, each played by the parking binary on a store of its
// own: one case per file, so adding a playtest is adding a file. A script's header lines
//   # prefs: KEY int|float|text VALUE
// write its store before the run (as `parking prefs set KEY TYPE VALUE`). Scripts that a test
// plays with a set-up of its own (another city file, say) live in tests/scripts/fixtures/.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    int status = -1;
    std::string err;
};

Played Parking(const TestFiles::TempDir& dir, const std::string& args) {
    const std::string err = dir / "err";
    const std::string command = "'" PARKING_BINARY "' " + args + " 2>'" + err + "' >/dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TestFiles::ReadBytes(err)};
}

std::vector<std::string> Scripts() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(PARKING_SOURCE_DIR "/tests/scripts"))
        if (entry.path().extension() == ".txt") out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The "KEY TYPE VALUE" of each "# prefs:" line.
std::vector<std::string> PrefsOf(const std::string& script) {
    std::ifstream in(script);
    std::vector<std::string> out;
    const std::string tag = "# prefs:";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(tag, 0) == 0) out.push_back(line.substr(tag.size()));
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class Playtest : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Playtest, PlaysToTheEndWithEveryExpectationHeld) {
    TestFiles::TempDir dir;
    const std::string prefs = dir / "prefs.db";
    for (const std::string& set : PrefsOf(GetParam()))
        ASSERT_EQ(Parking(dir, "prefs --prefs '" + prefs + "' set " + set).status, 0) << "# prefs:" << set;
    Played run = Parking(dir, "--headless --prefs '" + prefs + "' --script '" + GetParam() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Playtest, ::testing::ValuesIn(Scripts()), CaseName);
