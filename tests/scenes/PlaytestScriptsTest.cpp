// The headless playtests of tests/scripts, played by the parking binary on stores of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/Files.h"

namespace {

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

std::string Script(const char* name) { return std::string(PARKING_SOURCE_DIR) + "/tests/scripts/" + name; }

}  // namespace

TEST(PlaytestScripts, TheRouteThroughBothModes) {
    TestFiles::TempDir dir;
    Played run = Parking(dir, "--headless --prefs '" + dir / "prefs.db" + "' --script '" + Script("route.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(PlaytestScripts, TheGarageBuysACarAndStartsTheCareer) {
    TestFiles::TempDir dir;
    const std::string prefs = dir / "prefs.db";
    ASSERT_EQ(Parking(dir, "prefs --prefs '" + prefs + "' set KitDollars int 5000").status, 0);
    Played run = Parking(dir, "--headless --prefs '" + prefs + "' --script '" + Script("garage.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(PlaytestScripts, ACareerLevelFailsOnTheClockAndLeavesForTheGarage) {
    TestFiles::TempDir dir;
    Played run = Parking(dir, "--headless --prefs '" + dir / "prefs.db" + "' --script '" + Script("failed.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(PlaytestScripts, TheAutopilotParksTheFirstTwoLevels) {
    TestFiles::TempDir dir;
    Played run = Parking(dir, "--headless --prefs '" + dir / "prefs.db" + "' --script '" + Script("autopilot.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(PlaytestScripts, AGarageAdvertWatchedToTheEndUnlocksTheOfferCarAndOneClosedEarlyNothing) {
    TestFiles::TempDir dir;
    Played run = Parking(dir, "--headless --prefs '" + dir / "prefs.db" + "' --script '" + Script("adverts.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

// The same road with the keyboard alone, then with a game pad alone: the menus' focus and the
// driving keys or the pad's triggers.
TEST(PlaytestScripts, TheKeysAloneParkLevelOneAndReturnToTheGarage) {
    TestFiles::TempDir dir;
    Played run = Parking(dir, "--headless --prefs '" + dir / "prefs.db" + "' --script '" + Script("keys.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(PlaytestScripts, APadAloneParksLevelOneAndReturnsToTheGarage) {
    TestFiles::TempDir dir;
    Played run = Parking(dir, "--headless --prefs '" + dir / "prefs.db" + "' --script '" + Script("pad.txt") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}
