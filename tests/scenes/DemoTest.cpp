// `parking --demo` end to end: the boot, the garage's buttons, the ten levels parked by the
// autopilot, and back to the garage.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/engine/PreferenceStore.h"
#include "support/Files.h"

namespace {

struct DemoRun {
    int status = -1;
    std::string out;
};

DemoRun Demo(const std::string& args, const std::string& env = "") {
    TestFiles::TempDir dir;
    const std::string out = dir / "out";
    const std::string command = env + " '" PARKING_BINARY "' --headless --demo " + args + " >'" + out + "'";
    const int raw = std::system(command.c_str());
    DemoRun r;
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    r.out = TestFiles::ReadBytes(out);
    return r;
}

}  // namespace

TEST(Demo, ParksEveryLevelOfAFreshStoreAndRecordsTheCareer) {
    TestFiles::TempDir dir;
    const std::string prefs = dir / "prefs.db";
    const DemoRun r = Demo("--prefs '" + prefs + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(std::regex_search(r.out, std::regex("level " + std::to_string(n) + ": [123] stars?, \\d touch(es)?, \\d+:\\d\\d left\n")))
            << n << "\n" << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(career: 10/10 levels, \d+ stars; simulated \d+\.\d s in \d+\.\d\d s \(\d+)"
                                                       "\u00d7" R"(\)\n$)")))
        << r.out;
    // Then two minutes of free drive round the city, just before the summary.
    std::smatch city;
    ASSERT_TRUE(std::regex_search(r.out, city, std::regex(R"(level 10: [^\n]*\ncity: (\d+) coins\ncareer: )"))) << r.out;
    const int coins = std::stoi(city[1]);
    EXPECT_GE(coins, 10) << r.out;

    auto store = Engine::PreferenceStore::OpenFile(prefs);
    EXPECT_EQ(store->ReadInt("AllCoinCount"), coins);
    for (int n = 0; n < 10; ++n) {
        const std::string i = std::to_string(n);
        EXPECT_EQ(store->ReadInt("Completed" + i), 1) << n;
        EXPECT_GE(store->ReadInt("Star" + i), 1) << n;
        EXPECT_GT(store->ReadFloat("Minutes" + i) * 60 + store->ReadFloat("Seconds" + i), 0) << n;
    }
    EXPECT_EQ(store->ReadInt("LevelID"), 9) << "the last level is left through its exit";
    EXPECT_EQ(store->ReadInt("AmbientSound"), 3) << "the kit's first run on a fresh store";
}

// Without --prefs it plays on a store of its own in a temporary folder, and removes it.
TEST(Demo, WithoutAStoreItUsesAFreshOneAndCleansUp) {
    TestFiles::TempDir tmp;
    const DemoRun r = Demo("", "TMPDIR='" + tmp.path().string() + "' XDG_DATA_HOME='" + tmp.path().string() + "/data'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("career: 10/10 levels"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

// A player who drives another car with the on-screen arrows: in the garage the demo steps back to
// the first car and switches to the keys in the settings, as the autopilot drives with them.
TEST(Demo, BringsBackTheFirstCarAndTheKeysInTheGarage) {
    TestFiles::TempDir dir;
    const std::string prefs = dir / "prefs.db";
    for (const char* set : {"ControlType int 1", "CarIndex int 2"})
        ASSERT_EQ(std::system(("'" PARKING_BINARY "' prefs --prefs '" + prefs + "' set " + set + " >/dev/null").c_str()), 0);
    const DemoRun r = Demo("--prefs '" + prefs + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    auto store = Engine::PreferenceStore::OpenFile(prefs);
    EXPECT_EQ(store->ReadInt("ControlType"), 3);
    EXPECT_EQ(store->ReadInt("CarIndex"), 0);
}

// A level the autopilot cannot finish ends the demo there, back in the garage, with status 1.
TEST(Demo, StopsAtALevelItCannotFinish) {
    TestFiles::TempDir dir;
    const std::string levels = dir / "levels.json";
    std::string text = TestFiles::ReadBytes(std::string(PARKING_SOURCE_DIR) + "/assets/levels.json");
    // Level 3's clock is too short to park in.
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) at = text.find("\"seconds\":", at + 1);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find(',', at) - at, "\"seconds\": 4");
    TestFiles::WriteBytes(levels, text);
    const DemoRun r = Demo("--prefs '" + (dir / "prefs.db") + "'", "PARKING_LEVELS='" + levels + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("level 3: failed (the clock ran out), 0 touches, 0:00 left\ncareer: 2/10 levels, 6 stars;"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("demo:"), std::string::npos) << "it made its way back to the garage: " << r.out;
}

// Another program holds the store's write lock for the whole run: the demo plays on, then fails
// with one line that counts the changes it could not save, every one of them (at least as many as
// the same run writes to a free store), and the store holds nothing of them.
TEST(Demo, AStoreAnotherProgramHoldsFailsTheRunCountingEveryChangeNotSaved) {
    TestFiles::TempDir dir;
    const std::string held = dir / "held.db", free = dir / "free.db";
    for (const std::string& path : {held, free}) Engine::PreferenceStore::OpenFile(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(held.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string err = dir / "err";
    const int raw = std::system(("'" PARKING_BINARY "' --headless --demo --prefs '" + held + "' >/dev/null 2>'" + err + "'").c_str());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string said = TestFiles::ReadBytes(err);
    std::smatch count;
    ASSERT_TRUE(std::regex_search(said, count, std::regex("\nparking: (\\d+) changes could not be saved to the preference store " +
                                                           held + " \\(database is locked\\)\n$")))
        << said;
    EXPECT_TRUE(Engine::PreferenceStore::OpenFile(held)->Entries().empty());

    ASSERT_EQ(Demo("--prefs '" + free + "'").status, 0);
    EXPECT_GE(std::stoul(count[1]), Engine::PreferenceStore::OpenFile(free)->Entries().size());
}
