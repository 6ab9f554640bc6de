// The preference store: typed reads and defaults on both backends, the file surviving a restart
// and a killed process, unreadable files moved aside, and the default path.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "support/Files.h"

using namespace Engine;
namespace fs = std::filesystem;
using namespace TestFiles;

namespace {

// ---- behaviour shared by both backends ----

enum class Backend { Memory, File };

class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir;
    std::string path = dir / "prefs.db";
    std::unique_ptr<PreferenceStore> store = Open();

    std::unique_ptr<PreferenceStore> Open() const {
        return GetParam() == Backend::Memory ? PreferenceStore::InMemory() : PreferenceStore::OpenFile(path);
    }
    // A restart: the file backend must read back what it had; the memory one has nothing to reload.
    void Reopen() {
        if (GetParam() == Backend::Memory) return;
        store.reset();
        store = Open();
    }
};

TEST_P(StoreTest, AReadGivesTheValueOfItsTypeElseTheCallersDefault) {
    store->WriteInt("Coins", 250);
    store->WriteFloat("Minutes3", 1.25f);
    store->WriteText("CurrentScene", "Garage");
    auto check = [&] {
        EXPECT_EQ(store->ReadInt("Coins", -1), 250);
        EXPECT_EQ(store->ReadFloat("Minutes3", -1.f), 1.25f);
        EXPECT_EQ(store->ReadText("CurrentScene", "none"), "Garage");
        EXPECT_EQ(store->ReadFloat("Coins", -1.f), -1.f);
        EXPECT_EQ(store->ReadText("Coins", "none"), "none");
        EXPECT_EQ(store->ReadInt("Minutes3", -1), -1);
        EXPECT_EQ(store->ReadInt("CurrentScene", -1), -1);
        EXPECT_EQ(store->ReadInt("coins", -1), -1);
        EXPECT_EQ(store->ReadInt("Missing", 7), 7);
        EXPECT_TRUE(store->Exists("Coins"));
        EXPECT_FALSE(store->Exists("coins"));
        EXPECT_EQ(store->Find("Minutes3"), std::optional<PrefValue>(1.25f));
        EXPECT_EQ(store->Find("Missing"), std::nullopt);
    };
    check();
    Reopen();
    check();
}

TEST_P(StoreTest, OverwritesAndDeletesAreWhatTheNextReadsAndEntriesSee) {
    store->WriteInt("Star2", 3);
    store->WriteInt("Star1", 2);
    store->WriteText("Star1", "two");  // the same key, another type
    store->WriteInt("Star0", 1);
    store->WriteInt("Star0", 0);
    store->WriteInt("Gone", 1);
    store->Delete("Gone");
    store->Delete("NeverThere");
    auto check = [&] {
        EXPECT_EQ(store->ReadInt("Star1", -1), -1);
        EXPECT_FALSE(store->Exists("Gone"));
        const auto entries = store->Entries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].key, "Star0");
        EXPECT_EQ(entries[0].value, PrefValue(0));
        EXPECT_EQ(entries[1].key, "Star1");
        EXPECT_EQ(entries[1].value, PrefValue(std::string("two")));
        EXPECT_EQ(entries[2].key, "Star2");
        EXPECT_EQ(entries[2].value, PrefValue(3));
    };
    check();
    Reopen();
    check();
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Memory, Backend::File),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "File"; });

// ---- the file backend ----

TEST(FileStore, EveryValueComesBackExactlyAfterReopeningInNewFolders) {
    TempDir dir;
    const std::string path = dir / "made/on/open/prefs.db";
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.1f,
                            1.f / 3.f,
                            -0.f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const std::string texts[] = {"", "Garage", "n\xc3\xa9 \xe9\xa7\x90\xe8\xbb\x8a", std::string("a\0b", 3), std::string(10000, 'x')};
    // Key text that would break SQL built from it.
    const std::string odd = "it's \"quoted\"; DROP TABLE prefs; --";
    {
        auto store = PreferenceStore::OpenFile(path);
        for (std::size_t i = 0; i < std::size(ints); ++i) store->WriteInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) store->WriteFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) store->WriteText("t" + std::to_string(i), texts[i]);
        store->WriteText(odd, "kept");
    }
    const auto store = PreferenceStore::OpenFile(path);
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->ReadInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float back = store->ReadFloat("f" + std::to_string(i), 42.f);
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(store->ReadText("t" + std::to_string(i), "?"), texts[i]);
    EXPECT_EQ(store->ReadText(odd), "kept");
}

TEST(FileStore, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            auto store = PreferenceStore::OpenFile(path);
            store->WriteInt("Coins", 77);
            store->WriteText("CurrentScene", "City");
            kill(getpid(), SIGKILL);  // the store is never closed
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->ReadInt("Coins"), 77);
    EXPECT_EQ(store->ReadText("CurrentScene"), "City");
}

void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(sql);
}

// Each maker leaves an unusable store file at the path.
struct BrokenCase {
    const char* name;
    void (*make)(const std::string& path);
};

const BrokenCase BrokenCases[] = {
    {"NotADatabase", [](const std::string& path) { WriteBytes(path, "Coins=250\nthis is no database at all\n"); }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         {
             auto store = PreferenceStore::OpenFile(path);
             for (int i = 0; i < 200; ++i) store->WriteText("Key" + std::to_string(i), std::string(100, 'x'));
         }
         std::string bytes = ReadBytes(path);
         bytes.resize(bytes.size() / 2);
         WriteBytes(path, bytes);
     }},
    {"AnotherProgramsDatabase",
     [](const std::string& path) { Sql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)"); }},
    {"PrefsTableOfAnotherShape",
     [](const std::string& path) { Sql(path, "CREATE TABLE prefs(name TEXT, points INTEGER); INSERT INTO prefs VALUES('a', 1)"); }},
};

class BrokenFiles : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir / "prefs.db";

    std::vector<std::string> MovedFiles() const {
        static const std::regex stamped(R"(prefs\.db\.broken-\d{8}-\d{6}(-\d+)?)");
        std::vector<std::string> moved;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (std::regex_match(e.path().filename().string(), stamped)) moved.push_back(e.path().string());
        std::sort(moved.begin(), moved.end());
        return moved;
    }
};

class BrokenFileTest : public BrokenFiles, public ::testing::WithParamInterface<BrokenCase> {};

bool WarnedOfBoth(const std::string& a, const std::string& b) {
    for (const auto& line : Log::Captured())
        if (line.level == Log::Level::Warning && line.text.find(a + " ") != std::string::npos &&
            line.text.find(b) != std::string::npos)
            return true;
    return false;
}

TEST_P(BrokenFileTest, IsMovedAsideWithItsJournalAndANewEmptyStoreTakesItsPlace) {
    GetParam().make(path);
    const std::string original = ReadBytes(path);
    WriteBytes(path + "-wal", "a journal that belongs to the broken file");
    Log::StartCapture();

    auto store = PreferenceStore::OpenFile(path);
    EXPECT_TRUE(store->Entries().empty());
    store->WriteInt("Coins", 5);
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 5);

    const auto moved = MovedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original);
    EXPECT_EQ(ReadBytes(moved[0] + "-wal"), "a journal that belongs to the broken file");
    EXPECT_TRUE(WarnedOfBoth(path, moved[0]));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenFiles, ASecondBrokenFileDoesNotReplaceTheFirstMovedOne) {
    WriteBytes(path, "first broken file, long enough to be no database");
    PreferenceStore::OpenFile(path);
    WriteBytes(path, "second broken file, long enough to be no database");
    PreferenceStore::OpenFile(path);
    const auto moved = MovedFiles();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_NE(ReadBytes(moved[0]), ReadBytes(moved[1]));
}

TEST(FileStore, AStoreInUseByAnotherProcessIsNeitherMovedNorOpened) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    PreferenceStore::OpenFile(path)->WriteInt("Coins", 9);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(PreferenceStore::OpenFile(path), std::runtime_error);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 9);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
}

TEST(FileStore, ThrowsNamingThePathWhenNoStoreCanBeMadeThere) {
    TempDir dir;
    WriteBytes(dir / "blocker", "a file where the store's folder should be");
    const std::string path = dir / "blocker/prefs.db";
    try {
        PreferenceStore::OpenFile(path);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST(FileStore, DefaultPathFollowsXdgDataHomeElseHome) {
    const struct {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/data", "/data/ravelo-parking/prefs.db"},
        {nullptr, "/home/player/.local/share/ravelo-parking/prefs.db"},
        {"", "/home/player/.local/share/ravelo-parking/prefs.db"},
        {"relative/data", "/home/player/.local/share/ravelo-parking/prefs.db"},
    };
    const EnvVar home("HOME", "/home/player");
    for (const auto& c : cases) {
        const EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PreferenceStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(GameStore, WithoutAnInstalledStoreTheGameStillReadsItsWrites) {
    Prefs().WriteInt("LevelID", 4);
    EXPECT_EQ(Prefs().ReadInt("LevelID"), 4);
    const auto installed = PreferenceStore::InMemory();
    SetPrefs(installed.get());
    EXPECT_EQ(&Prefs(), installed.get());
    EXPECT_FALSE(Prefs().Exists("LevelID"));
    SetPrefs(nullptr);
    EXPECT_EQ(Prefs().ReadInt("LevelID"), 4);
}

}  // namespace
