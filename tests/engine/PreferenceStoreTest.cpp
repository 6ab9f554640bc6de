// The preference store: typed reads and defaults on both backends, the file surviving a restart
// and a killed process, broken stores moved aside by the game only, what is not ours left alone
// with nothing made beside it, unreadable rows skipped, read-only stores and full disks, other
// processes on the same store and the save at the end of a run, and the default path.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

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
#include <thread>

#include "platform/engine/InputFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "support/Files.h"

using namespace Engine;
namespace fs = std::filesystem;
using namespace TestFiles;

namespace {

// ---- behaviour shared by both backends ----

enum class Backend { Memory, File };

// Exercises a key-value store with a memory backend and an SQLite file backend, and checks the
// file from outside with SQLite itself, folder listings and captured warnings. The first group
// runs the same reads on both backends, before and after a reopening; the rest need a real file
// and break, lock, fill or protect it. What a test cannot do to its own process, such as being
// killed or giving up root's rights, happens in a child. An open for play holds the store for as
// long as the object lives, so the scopes, the reset calls and the temporaries that close a store
// before the next open are part of the tests.
class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    TempDir dir;
    std::string path = dir / "prefs.db";
    // Members are built in the order they are declared: Open needs path, and path needs dir.
    // Destruction runs the other way, so the store is closed before its folder goes.
    std::unique_ptr<PreferenceStore> store = Open();

    std::unique_ptr<PreferenceStore> Open() const {
        return GetParam() == Backend::Memory ? PreferenceStore::InMemory() : PreferenceStore::OpenFile(path);
    }
    // A restart: the file backend must read back what it had; the memory one has nothing to reload.
    void Reopen() {
        if (GetParam() == Backend::Memory) return;
        // Closed before the new open, as assigning Open() directly would open the file while the
        // old object still held it, and a second open for play is refused.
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
        // Types are not converted: Coins holds the integer 250, yet read as a float it gives the
        // caller's -1, and read as text it gives "none".
        EXPECT_EQ(store->ReadFloat("Coins", -1.f), -1.f);
        EXPECT_EQ(store->ReadText("Coins", "none"), "none");
        EXPECT_EQ(store->ReadInt("Minutes3", -1), -1);
        EXPECT_EQ(store->ReadInt("CurrentScene", -1), -1);
        // Keys differ by case, so "coins" is another key than "Coins" and is missing.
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
    // Deleting a key that was not written is allowed and leaves no trace in the entries.
    store->Delete("NeverThere");
    auto check = [&] {
        EXPECT_EQ(store->ReadInt("Star1", -1), -1);
        EXPECT_FALSE(store->Exists("Gone"));
        const auto entries = store->Entries();
        // Star0, Star1 and Star2 remain, in key order although Star2 was written first. Star1
        // appears once, with its later type, and Star0 holds 0, which is a stored value and not an
        // absence.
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
    // These are values a careless round trip loses: negative zero, the smallest denormal, the
    // infinities, and NaN, which SQLite stores as NULL when it is bound as a real.
    const float floats[] = {0.1f,
                            1.f / 3.f,
                            -0.f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The length 3 keeps the zero byte inside "a\0b"; without it the string would end after the
    // "a".
    const std::string texts[] = {"", "Garage", "n\xc3\xa9 \xe9\xa7\x90\xe8\xbb\x8a", std::string("a\0b", 3), std::string(10000, 'x')};
    // Key text that would break SQL built from it.
    const std::string odd = "it's \"quoted\"; DROP TABLE prefs; --";
    {
        // The inner scope closes the store, so the reads below come from the file and not from
        // this object's memory.
        auto store = PreferenceStore::OpenFile(path);
        for (std::size_t i = 0; i < std::size(ints); ++i) store->WriteInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) store->WriteFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) store->WriteText("t" + std::to_string(i), texts[i]);
        store->WriteText(odd, "kept");
    }
    const auto store = PreferenceStore::OpenFile(path);
    // The defaults 42 and "?" are not among the values written, so a lost 0 or a lost empty text
    // shows as a mismatch instead of passing by chance.
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->ReadInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float back = store->ReadFloat("f" + std::to_string(i), 42.f);
        // NaN is unequal even to itself and needs its own test. The other floats are compared by
        // their bits, because -0.f == 0.f would hide a lost sign.
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(store->ReadText("t" + std::to_string(i), "?"), texts[i]);
    EXPECT_EQ(store->ReadText(odd), "kept");
}

// Also while the log, full after a few thousand writes, is being folded back into the file on
// the store's own thread.
TEST(FileStore, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    constexpr int Many = 2500;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An exception must not climb out of the child into the test runner, which would then go
        // on running as a second copy. It is swallowed, and the exit code below tells the parent
        // that the kill was not reached.
        try {
            auto store = PreferenceStore::OpenFile(path);
            for (int i = 0; i < Many; ++i) store->WriteInt("Star" + std::to_string(i), i);
            store->WriteInt("Coins", 77);
            store->WriteText("CurrentScene", "City");
            kill(getpid(), SIGKILL);  // the store is never closed
        } catch (...) {
        }
        // _exit skips the exit handlers and buffered output the child inherited from the parent.
        // The parent sees an ordinary exit, so its check for SIGKILL fails.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The killed game held the store; nothing of its hold is left.
    const auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->ReadInt("Coins"), 77);
    EXPECT_EQ(store->ReadText("CurrentScene"), "City");
    int kept = 0;
    // Each value is compared with its own index, and the default of -1 keeps a missing Star0 from
    // counting as the 0 it should hold.
    for (int i = 0; i < Many; ++i) kept += store->ReadInt("Star" + std::to_string(i), -1) == i;
    EXPECT_EQ(kept, Many);
}

// A game killed in the middle of its very first save (before the store turns to its write-ahead
// log) leaves a rollback journal that must be played back before the file can be read: the next
// game plays it back and starts with what was saved before, and nothing is moved aside.
TEST(FileStore, AJournalLeftByAGameKilledMidSaveIsPlayedBackByTheNextLookOrGame) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    {
        auto store = PreferenceStore::OpenFile(path);
        store->WriteInt("Coins", 77);
    }
    // The store's own file, rolled back to a rollback journal, and a change killed half-written
    // to the database file with its journal still hot beside it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The small page cache is what makes the journal matter. About 200 KB of rows in one
        // transaction do not fit in five pages of the usual 4096 bytes, so SQLite writes changed
        // pages to the database before any commit, and the kill leaves the file half changed.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=5; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < 2000; ++i) {
            // A row is key, type code and value; code 2 marks text, so these would be ordinary
            // entries had the transaction been committed.
            const std::string sql = "INSERT INTO prefs VALUES('Half" + std::to_string(i) + "', 2, '" + std::string(100, 'x') + "')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Checks the setup: with no journal left behind, the rest would pass without any playback.
    ASSERT_TRUE(fs::exists(path + "-journal"));

    Log::StartCapture();
    {
        // A look at the store (as `prefs list` takes) sees what was saved before the crash.
        const auto look = PreferenceStore::OpenFile(path, StoreAccess::Read);
        EXPECT_EQ(look->ReadInt("Coins"), 77);
        EXPECT_FALSE(look->Exists("Half0"));
    }
    const auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->ReadInt("Coins"), 77);
    // Half0 was the first row of the uncommitted transaction; its absence shows that the change
    // was rolled back as a whole and not kept in part.
    EXPECT_FALSE(store->Exists("Half0"));
    EXPECT_TRUE(store->Saving());
    for (const auto& line : Log::Captured()) EXPECT_NE(line.level, Log::Level::Warning) << line.text;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << "moved aside: " << entry.path();
}

// Asks about the name itself without following it, so a dangling link counts as present, where a
// plain exists would say no.
bool Beside(const std::string& path, const char* suffix) { return fs::exists(fs::symlink_status(path + suffix)); }

// Works on the file through a connection of its own, past the store's checks. The connection is
// closed before the result is judged, so a failing statement does not leave it open, and the
// exception carries the SQL.
void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(sql);
}

// Each maker leaves a broken store of ours at the path.
struct BrokenCase {
    const char* name;
    void (*make)(const std::string& path);
};

// Both makers leave the 16-byte SQLite header in place, which sets these files apart from the text
// and PNG files further down that are refused and not moved. The length is spelled out because the
// header ends in a zero byte that a plain C string would drop.
const BrokenCase BrokenCases[] = {
    {"HeaderThenNoDatabase",
     [](const std::string& path) { WriteBytes(path, std::string("SQLite format 3\0", 16) + std::string(4000, '~')); }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         {
             // Closing the store at the end of this scope lets SQLite fold its log into the file
             // before the bytes are read. The 200 long texts spread over many pages, so cutting
             // the file in half takes whole pages away.
             auto store = PreferenceStore::OpenFile(path);
             for (int i = 0; i < 200; ++i) store->WriteText("Key" + std::to_string(i), std::string(100, 'x'));
         }
         std::string bytes = ReadBytes(path);
         bytes.resize(bytes.size() / 2);
         WriteBytes(path, bytes);
     }},
};

// Every name in the folder with its kind and, for a regular file, a digest of its bytes; unless
// every file counts, SQLite's shared-memory index, an empty journal and the store's lock file,
// which hold no data, are left out.
std::string Listing(const fs::path& dir, bool everyFile = false) {
    // The map sorts by name, so two listings of an unchanged folder are equal text whatever order
    // the iterator gave.
    std::map<std::string, std::string> listing;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        if (!everyFile && (name.ends_with("-shm") || name.ends_with(".lock") ||
                           (name.ends_with("-wal") && fs::is_empty(e.path()))))
            continue;
        // Links are listed as links. Contents are read for regular files alone: following a link
        // would describe its target, and reading a FIFO would block.
        const auto status = fs::symlink_status(e.path());
        std::string what = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status)) what += " " + std::to_string(std::hash<std::string>()(ReadBytes(e.path().string())));
        listing[name] = what;
    }
    std::string text;
    for (const auto& [name, what] : listing) text += name + " (" + what + ")\n";
    return text;
}

class BrokenFiles : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir / "prefs.db";

    std::vector<std::string> MovedFiles() const {
        // The stamp is eight digits, six digits and an optional number, which leaves room for two
        // files moved aside within one second. The whole name must match, so a "-wal" moved along
        // with its file is not counted as a second one.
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
    // The space after the first path matters: the new name begins with the old one (prefs.db, then
    // prefs.db.broken-...), so a search without it would find the old path inside the new name.
    for (const auto& line : Log::Captured())
        if (line.level == Log::Level::Warning && line.text.find(a + " ") != std::string::npos &&
            line.text.find(b) != std::string::npos)
            return true;
    return false;
}

// The warnings logged since the capture held `seen` lines.
std::vector<std::string> WarningsSince(std::size_t seen) {
    // Counting from a mark gives the right answer whether or not starting the capture again
    // empties it.
    std::vector<std::string> warnings;
    for (std::size_t i = seen; i < Log::Captured().size(); ++i)
        if (Log::Captured()[i].level == Log::Level::Warning) warnings.push_back(Log::Captured()[i].text);
    return warnings;
}

// The error of an open that must fail, or "no error".
std::string OpenError(const std::string& path, StoreAccess access) {
    try {
        // The returned store is dropped at once, so an open that succeeds leaves no hold on the
        // file. An exception that is no runtime_error is not caught and fails the test.
        PreferenceStore::OpenFile(path, access);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

class ScopedCwd {
public:
    // The working folder belongs to the whole process, so the destructor puts it back even when an
    // assertion leaves the test early.
    explicit ScopedCwd(const fs::path& to) : _old(fs::current_path()) { fs::current_path(to); }
    ~ScopedCwd() { fs::current_path(_old); }

private:
    fs::path _old;
};

const StoreAccess Accesses[] = {StoreAccess::Play, StoreAccess::Edit, StoreAccess::Read};
const char* Name(StoreAccess a) { return a == StoreAccess::Play ? "game" : a == StoreAccess::Edit ? "edit" : "read"; }

TEST_P(BrokenFileTest, OnlyTheGameMovesItAsideWithItsJournalAndANewEmptyStoreTakesItsPlace) {
    GetParam().make(path);
    const std::string original = ReadBytes(path);
    // A log lies beside the broken file because SQLite pairs the two by name. Left behind, it
    // would sit next to the new store.
    WriteBytes(path + "-wal", "a journal that belongs to the broken file");

    // A look or a change through the prefs tool leaves it where it is.
    const auto before = Listing(dir.path());
    // These come before the game's open, which takes the broken file away. The listing afterwards
    // must equal the one before, so a refusal neither moves nor changes anything.
    for (StoreAccess access : {StoreAccess::Read, StoreAccess::Edit}) {
        const std::string error = OpenError(path, access);
        EXPECT_NE(error.find(path), std::string::npos) << Name(access) << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(Listing(dir.path()), before) << Name(access);
    }

    // Started after the refused opens, so the warning looked for below comes from the game's open.
    Log::StartCapture();
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_TRUE(store->Entries().empty());
    store->WriteInt("Coins", 5);
    // The first object must let go before the next line opens the same path for play.
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 5);

    const auto moved = MovedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original);
    // The log keeps the same stamp as its database, so the moved pair still belongs together and
    // could be opened by hand.
    EXPECT_EQ(ReadBytes(moved[0] + "-wal"), "a journal that belongs to the broken file");
    EXPECT_TRUE(WarnedOfBoth(path, moved[0]));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(BrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenFiles, ASecondBrokenFileDoesNotReplaceTheFirstMovedOne) {
    const std::string header("SQLite format 3\0", 16);
    WriteBytes(path, header + "first broken file, long enough to be no database");
    PreferenceStore::OpenFile(path);
    // The open above left a new empty store at the path and closed it at once, so this writes over
    // that store and not over the file already moved.
    WriteBytes(path, header + "second broken file, long enough to be no database");
    PreferenceStore::OpenFile(path);
    const auto moved = MovedFiles();
    ASSERT_EQ(moved.size(), 2u);
    // The contents are compared with each other because the sorted names need not follow the order
    // of the moves.
    EXPECT_NE(ReadBytes(moved[0]), ReadBytes(moved[1]));
}

// Each maker leaves in the folder something that is not ours to take and returns the store's path
// to open; empty: it cannot be made here. Nothing may be made beside it, not even a lock file.
struct ForeignCase {
    const char* name;
    std::string (*make)(const TempDir& dir);
    bool looks = true;  // a look (`prefs list`) is refused too; else it reads an empty store
};

// A folder's store at prefs.db after the maker ran.
template <class F>
std::string At(const TempDir& dir, F make) {
    const std::string path = dir / "prefs.db";
    // A maker that returns false gives the empty path, which the test turns into a skip. Making a
    // device node, for one, is refused to an ordinary user.
    return make(path) ? path : "";
}

// Each maker is run again in a new folder for every access. The cases go from things that are no
// regular file, through files of other kinds and other programs' databases, to lock names that
// cannot be used. The last name is 251 bytes long, which is allowed by itself, but ".lock" would
// make it 256.
const ForeignCase ForeignCases[] = {
    {"Folder",
     [](const TempDir& d) {
         return At(d, [](const std::string& path) {
             fs::create_directory(path);
             WriteBytes(path + "/inside", "a file of the folder");
             return true;
         });
     }},
    {"Fifo", [](const TempDir& d) { return At(d, [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }); }},
    {"DanglingLink",
     [](const TempDir& d) { return At(d, [](const std::string& p) { return symlink("missing.db", p.c_str()) == 0; }); }},
    {"LinkToAFolder",
     [](const TempDir& d) {
         return At(d, [](const std::string& path) {
             fs::create_directory(path + ".d");
             return symlink((path + ".d").c_str(), path.c_str()) == 0;
         });
     }},
    // A node of the null device made in the scratch folder, never the system's own.
    {"CharacterDevice",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; });
     }},
    {"TextFile",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) {
             WriteBytes(p, "Coins=250\nthis is no database at all\n");
             return true;
         });
     }},
    {"Png",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) {
             // The length is given because the signature and the chunk length hold zero bytes, at
             // which a plain C string would end.
             WriteBytes(p, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(200, '\0'));
             return true;
         });
     }},
    {"AnotherProgramsDatabase",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) {
             Sql(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
             return true;
         });
     }},
    {"PrefsTableOfAnotherShape",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) {
             // The table has the store's own name but other columns, so the name alone must not
             // pass for a store of ours.
             Sql(p, "CREATE TABLE prefs(name TEXT, points INTEGER); INSERT INTO prefs VALUES('a', 1)");
             return true;
         });
     }},
    {"AnotherProgramsEmptyDatabase",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) {
             // There is no table to tell by; the application id is the one mark that another
             // program owns this database.
             Sql(p, "PRAGMA application_id = 1096040263");
             return true;
         });
     }},
    {"AnotherProgramsEmptyVersionedDatabase",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) {
             // As above, but here the mark is a user version on a database without tables.
             Sql(p, "PRAGMA user_version = 3");
             return true;
         });
     }},
    // Its log and index would be made beside it by any connection that is not immutable.
    {"AnotherProgramsWalDatabase",
     [](const TempDir& d) {
         return At(d, [](const std::string& p) {
             Sql(p, "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('a')");
             // SQLite removes the log when the last connection closes. Should one be left, the
             // case is skipped, since the folder has to start with the database alone.
             return !Beside(p, "-wal");
         });
     }},
    // A link planted where the lock file goes must not make the game create or lock its target.
    {"DanglingLockLink",
     [](const TempDir& d) {
         // Nothing lies at prefs.db itself. A look therefore reads an empty store, while a game or
         // an edit meets the link and is refused.
         return At(d, [](const std::string& p) { return symlink("planted", (p + ".lock").c_str()) == 0; });
     },
     false},
    // With ".lock" or "-journal" the name would pass the system's 255 bytes.
    {"NameTooLongForTheLock", [](const TempDir& d) { return d / std::string(251, 'p'); }},
};

class ForeignFileTest : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignFileTest, IsRefusedInOneLineNamingThePathAndNothingIsRenamedOrMadeBesideIt) {
    for (StoreAccess access : Accesses) {
        TempDir dir;
        const std::string path = GetParam().make(dir);
        if (path.empty()) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
        // Here the listing counts every file, so even an empty log, a shared-memory index or a
        // lock file left by a refused open is a difference.
        const auto before = Listing(dir.path(), true);
        Log::StartCapture();
        const std::size_t seen = Log::Captured().size();
        const std::string error = OpenError(path, access);
        // The one exemption: for a case with looks set to false, reading must succeed, though it
        // too must leave the folder as it was.
        if (access == StoreAccess::Read && !GetParam().looks) {
            EXPECT_EQ(error, "no error");
        } else {
            EXPECT_NE(error.find(FaultName(path)), std::string::npos) << Name(access) << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
        EXPECT_TRUE(WarningsSince(seen).empty()) << Name(access);
        EXPECT_EQ(Listing(dir.path(), true), before) << Name(access);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ForeignFileTest, ::testing::ValuesIn(ForeignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite reads a name beginning "file:" as a URI with options; the store's path is only ever a path.
TEST(FileStore, APathThatLooksLikeAUriIsJustAFileName) {
    TempDir dir;
    const std::string name = "file:prefs.db?mode=memory&vfs=none#%41 b";
    // The name has to be relative, as an absolute path begins with "/" and could not be taken for
    // a URI. Declared after the scratch folder, this leaves it again before it is removed.
    const ScopedCwd cwd(dir.path());
    PreferenceStore::OpenFile(name)->WriteInt("Coins", 12);
    // Read as a URI, the name would ask for a memory database, end at the "?" and turn %41 into
    // "A". The file under the literal name shows that none of that happened.
    EXPECT_TRUE(fs::is_regular_file(dir / name));
    EXPECT_EQ(PreferenceStore::OpenFile((dir / name))->ReadInt("Coins"), 12);
}

TEST(FileStore, ALinkToAStoreIsFollowed) {
    TempDir dir;
    PreferenceStore::OpenFile(dir / "real.db")->WriteInt("Coins", 4);
    // The link's target is relative to the link's own folder, so this works whatever the working
    // folder is.
    ASSERT_EQ(symlink("real.db", (dir / "prefs.db").c_str()), 0);
    auto store = PreferenceStore::OpenFile(dir / "prefs.db");
    EXPECT_EQ(store->ReadInt("Coins"), 4);
    store->WriteInt("Coins", 6);
    store.reset();
    // Writing through the link must change real.db and leave the link a link; a save that replaced
    // the name would turn it into a second file.
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.db"));
    EXPECT_EQ(PreferenceStore::OpenFile(dir / "real.db")->ReadInt("Coins"), 6);
}

// ---- rows that cannot be read ----

struct BadRow {
    const char* name;
    const char* insert;
    const char* key;  // as the warning names it
};

// The second column is the type code: 0 for int, 1 for float, 2 for text. The two wide integers
// show why the range is checked: cut to 32 bits, 4294967296 would read as 0 and -2147483649 as
// 2147483647, both believable values.
const BadRow BadRows[] = {
    {"TextInAnIntColumn", "INSERT INTO prefs VALUES('Star4', 0, 'three')", "Star4"},
    {"RealInAnIntColumn", "INSERT INTO prefs VALUES('Star4', 0, 2.5)", "Star4"},
    {"IntInATextColumn", "INSERT INTO prefs VALUES('CurrentScene', 2, 7)", "CurrentScene"},
    {"TextInAFloatColumn", "INSERT INTO prefs VALUES('Minutes2', 1, 'soon')", "Minutes2"},
    {"UnknownTypeCode", "INSERT INTO prefs VALUES('CarIndex', 7, 1)", "CarIndex"},
    {"TypeCodeOfText", "INSERT INTO prefs VALUES('CarIndex', 'int', 1)", "CarIndex"},
    {"IntAbove32Bits", "INSERT INTO prefs VALUES('KitDollars', 0, 4294967296)", "KitDollars"},
    {"IntBelow32Bits", "INSERT INTO prefs VALUES('KitDollars', 0, -2147483649)", "KitDollars"},
    {"BlobKey", "INSERT INTO prefs VALUES(x'426c6f624b6579', 0, 1)", "BlobKey"},
    {"BlobValue", "INSERT INTO prefs VALUES('Saved', 2, x'00ff')", "Saved"},
};

class BadRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadRowTest, IsSkippedWithOneWarningNamingItsKeyAndEveryOtherKeyIsKept) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    {
        auto store = PreferenceStore::OpenFile(path);
        store->WriteInt("KitDollars0", 1200);
        store->WriteInt("Completed0", 1);
        store->WriteFloat("Seconds0", 12.5f);
        store->WriteText("Car", "Hatch");
    }
    // Inserted by SQLite directly, after the scope above has closed the store, since the store's
    // typed writes would not produce such a row.
    Sql(path, GetParam().insert);
    const Contents good = {{"KitDollars0", 1200}, {"Completed0", 1}, {"Seconds0", 12.5f}, {"Car", std::string("Hatch")}};
    // The look comes second and still gets its one warning, so the game's open skipped the bad row
    // without deleting it.
    for (StoreAccess access : {StoreAccess::Play, StoreAccess::Read}) {
        Log::StartCapture();
        const std::size_t seen = Log::Captured().size();
        auto store = PreferenceStore::OpenFile(path, access);
        EXPECT_EQ(ContentsOf(*store), good) << Name(access);
        const auto warnings = WarningsSince(seen);
        ASSERT_EQ(warnings.size(), 1u) << Name(access);
        EXPECT_NE(warnings[0].find(std::string("\"") + GetParam().key + "\""), std::string::npos) << warnings[0];
    }
    // The game plays on with the same file: nothing was moved aside, and it still saves.
    {
        auto store = PreferenceStore::OpenFile(path);
        // KitDollars0 differs from the bad KitDollars by one character, so this also shows that a
        // save reaches the right key while the bad row is there.
        store->WriteInt("KitDollars0", 1300);
    }
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("KitDollars0"), 1300);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Rows, BadRowTest, ::testing::ValuesIn(BadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- read-only stores ----
//
// Permission bits do not bite root: each case runs in a child process as nobody.

struct ReadOnlyCase {
    const char* name;
    const char* journal;     // the store's journal mode
    mode_t fileMode, folderMode;
    const char* saying;      // what the one warning says is read-only
};

// The last two files are writable themselves, but SQLite has to make a journal or log beside the
// database to change it, so a read-only folder is enough to stop saving.
const ReadOnlyCase ReadOnlyCases[] = {
    {"FileInRollbackMode", "DELETE", 0444, 0777, "it is read-only"},
    {"FileInWalMode", "WAL", 0444, 0777, "it is read-only"},
    {"FolderInRollbackMode", "DELETE", 0666, 0555, "is read-only; saving is off"},
    {"FolderInWalMode", "WAL", 0666, 0555, "is read-only; saving is off"},
};

class ReadOnlyTest : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyTest, OpensReadOnlyPlaysWithItsValuesAndSaysOnceThatSavingIsOff) {
    const ReadOnlyCase& c = GetParam();
    TempDir dir;
    const std::string path = dir / "store/prefs.db";
    PreferenceStore::OpenFile(path)->WriteInt("KitDollars0", 900);
    // The journal mode is set after the store has closed, because SQLite cannot leave write-ahead
    // mode while another connection is open.
    Sql(path, (std::string("PRAGMA journal_mode=") + c.journal).c_str());
    fs::remove(path + ".lock");
    // The scratch folder itself is opened to everyone, or the unprivileged child might not reach
    // the store inside it.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(path, static_cast<fs::perms>(c.fileMode));
    fs::permissions(dir / "store", static_cast<fs::perms>(c.folderMode));
    const auto before = Listing(dir / "store");

    // The work runs in another process, where a failed expectation would not count in this one.
    // Everything comes back as text: the values on the first line, the refused edit on the second,
    // then the captured log lines.
    const auto result = RunUnprivileged([&] {
        Log::StartCapture();
        const std::size_t seen = Log::Captured().size();
        std::ostringstream report;
        auto store = PreferenceStore::OpenFile(path);
        report << "dollars " << store->ReadInt("KitDollars0") << " saving " << store->Saving();
        store->WriteInt("KitDollars0", 950);
        store->WriteInt("Completed0", 1);
        report << " then " << store->ReadInt("KitDollars0") << " unsaved " << store->Unsaved();
        // Closed before the look and the edit, so that the edit is refused for the read-only store
        // and not for a game holding it.
        store.reset();
        // `prefs list` and `get`: a look.
        report << " look " << PreferenceStore::OpenFile(path, StoreAccess::Read)->ReadInt("KitDollars0");
        report << "\n" << OpenError(path, StoreAccess::Edit) << "\n";
        for (std::size_t i = seen; i < Log::Captured().size(); ++i) report << Log::Captured()[i].text << "\n";
        return report.str();
    });
    // Put back before the assertion, which may leave the test, so that the scratch folder can be
    // cleaned up.
    fs::permissions(dir / "store", fs::perms::all);
    ASSERT_TRUE(result) << "the unprivileged child failed";
    std::istringstream lines(*result);
    std::string played, edit, warning, more;
    std::getline(lines, played);
    std::getline(lines, edit);
    std::getline(lines, warning);
    // 900 is what the file holds and 950 what the run sees. Nothing counts as unsaved, since with
    // saving off no change is waiting, and the look finds 900 again.
    EXPECT_EQ(played, "dollars 900 saving 0 then 950 unsaved 0 look 900");
    EXPECT_NE(edit.find("read-only"), std::string::npos) << "a change refused: " << edit;
    EXPECT_NE(warning.find(path + ": "), std::string::npos) << warning;
    EXPECT_NE(warning.find(c.saying), std::string::npos) << warning;
    EXPECT_NE(warning.find("saving is off"), std::string::npos) << warning;
    EXPECT_FALSE(std::getline(lines, more)) << "one warning only: " << more;
    EXPECT_EQ(Listing(dir / "store"), before);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyTest, ::testing::ValuesIn(ReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a small disk of the test's own: full, or read-only ----

// A tmpfs of 256 KiB mounted on a scratch folder; skipped where the test may not mount one (not
// root, or no such right in a container).
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(mount);
        // The user is checked first, so the mount is not tried without root.
        if (geteuid() != 0 || std::system(("mount -t tmpfs -o size=256k tmpfs '" + mount + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs root); the full and read-only disk go untested";
        mounted = true;
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp too, and the flag keeps it from unmounting what was
        // not mounted. The test's own stores are closed by now, as an open file would keep the
        // disk busy.
        if (mounted) std::system(("umount '" + mount + "'").c_str());
    }
    void Fill() const {
        std::ofstream filler(mount + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The disk holds 64 blocks of 4096 bytes, so the 1000 passes are only an upper bound. The
        // flush makes each block reach the disk at once; otherwise the failure could stay hidden
        // in the stream's buffer.
        for (int i = 0; i < 1000 && filler.write(block.data(), block.size()); ++i) filler.flush();
    }
    bool ReadOnly() const { return std::system(("mount -o remount,ro '" + mount + "'").c_str()) == 0; }

    TempDir dir;
    std::string mount = dir / "disk";
    std::string path = mount + "/prefs.db";
    bool mounted = false;
};

TEST_F(SmallDisk, FullTheGamePlaysOnTheSavedValuesWithOneWarningAndLooksStillRead) {
    // Saved and closed while there is still room, so the full disk holds a good store that can be
    // read but not written.
    PreferenceStore::OpenFile(path)->WriteInt("KitDollars0", 900);
    Fill();
    Log::StartCapture();
    const std::size_t seen = Log::Captured().size();
    {
        auto game = PreferenceStore::OpenFile(path);
        // Saving is off straight after the open, before any write, so the store finds out while
        // opening that the disk is full.
        EXPECT_FALSE(game->Saving());
        EXPECT_EQ(game->ReadInt("KitDollars0"), 900);
        game->WriteInt("KitDollars0", 950);
        EXPECT_EQ(game->ReadInt("KitDollars0"), 950);
    }
    const auto warnings = WarningsSince(seen);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("saving is off"), std::string::npos) << warnings[0];
    EXPECT_EQ(PreferenceStore::OpenFile(path, StoreAccess::Read)->ReadInt("KitDollars0"), 900);
    EXPECT_FALSE(Beside(path, "-wal")) << "nothing of the failed attempt is left";
}

TEST_F(SmallDisk, FullWithoutAStoreTheGamePlaysOnDefaultsAndLeavesNoEmptyStore) {
    Fill();
    // With no store and no room the game still gets an object that keeps its values in memory. The
    // edit below is refused instead, because its change would be lost.
    auto game = PreferenceStore::OpenFile(path);
    EXPECT_FALSE(game->Saving());
    game->WriteInt("Coins", 1);
    game.reset();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(OpenError(path, StoreAccess::Edit), "no error");
}

TEST_F(SmallDisk, ReadOnlyMountLooksReadAndTheGamePlaysWithSavingOff) {
    PreferenceStore::OpenFile(path)->WriteInt("KitDollars0", 900);
    // A leftover lock file would hide the point: on the read-only mount a new one cannot be made,
    // and the game must open without it.
    fs::remove(path + ".lock");
    if (!ReadOnly()) GTEST_SKIP() << "cannot remount the tmpfs read-only";
    EXPECT_EQ(PreferenceStore::OpenFile(path, StoreAccess::Read)->ReadInt("KitDollars0"), 900);
    auto game = PreferenceStore::OpenFile(path);
    EXPECT_FALSE(game->Saving());
    EXPECT_EQ(game->ReadInt("KitDollars0"), 900);
}

TEST(FileStore, AReadOnlyFolderWithoutAStoreSaysSo) {
    TempDir dir;
    fs::create_directory(dir / "store");
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir / "store", static_cast<fs::perms>(0555));
    // Unlike a store that exists in a read-only folder, which is played with saving off, a folder
    // with no store in it makes even the game's open throw.
    const auto result = RunUnprivileged([&] { return OpenError(dir / "store/prefs.db", StoreAccess::Play); });
    fs::permissions(dir / "store", fs::perms::all);
    ASSERT_TRUE(result);
    EXPECT_NE(result->find("the folder"), std::string::npos) << *result;
    EXPECT_NE(result->find("is read-only"), std::string::npos) << *result;
}

// ---- another process on the same store ----

TEST(FileStore, WritesWaitWithoutStallingWhileAnotherProcessHoldsTheWriteLockAndAreSavedAtTheNextChance) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    auto store = PreferenceStore::OpenFile(path);
    store->WriteInt("KitDollars0", 100);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // BEGIN IMMEDIATE takes SQLite's write lock and keeps it until the COMMIT, while reads stay
    // possible.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Log::StartCapture();
    const std::size_t seen = Log::Captured().size();
    const auto start = std::chrono::steady_clock::now();
    store->WriteInt("KitDollars0", 200);
    store->WriteInt("Completed3", 1);
    store->Delete("KitDollars0");
    store->WriteInt("KitDollars0", 300);
    store->SavePending();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200)) << "no busy wait";
    EXPECT_EQ(store->ReadInt("KitDollars0"), 300);
    // Waiting changes are counted by key: the write, delete and write of KitDollars0 leave one,
    // and Completed3 is the other.
    EXPECT_EQ(store->Unsaved(), 2u);
    EXPECT_EQ(WarningsSince(seen).size(), 1u) << "one warning while the lock is held";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The frame's call: the first chance after the lock is gone.
    Runtime runtime;
    // The frame step saves through the installed preferences, so the store is installed for that
    // step and taken out again before it is destroyed.
    SetPrefs(store.get());
    runtime.Step();
    SetPrefs(nullptr);
    EXPECT_EQ(store->Unsaved(), 0u);
    EXPECT_TRUE(Log::Contains("saved the changes that were waiting"));
    store.reset();
    const auto reopened = PreferenceStore::OpenFile(path);
    EXPECT_EQ(reopened->ReadInt("KitDollars0"), 300);
    EXPECT_EQ(reopened->ReadInt("Completed3"), 1);
}

// The end of a run waits for a lock that goes away in time, else counts every change not saved,
// and the store says nothing more of them when it closes.
TEST(FileStore, SavingBeforeCloseWaitsForTheLockOrCountsEveryChangeNotSaved) {
    for (const bool released : {false, true}) {
        TempDir dir;
        const std::string path = dir / "prefs.db";
        auto store = PreferenceStore::OpenFile(path);
        store->WriteInt("Kept", 1);
        sqlite3* other = nullptr;
        sqlite3_open(path.c_str(), &other);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Four changes to four keys, the delete included, which is the count expected below when
        // the lock is not released.
        store->WriteInt("Completed0", 1);
        store->WriteInt("Completed1", 1);
        store->WriteText("LastSavedTime", "then");
        store->Delete("Kept");
        std::thread release;
        if (released)
            release = std::thread([other] {
                // The commit comes 300 ms into the wait, well inside its limit of 10 seconds. In
                // the other pass the limit is 0.3 seconds and the lock stays.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            });
        std::string problem;
        EXPECT_EQ(store->SaveBeforeClose(released ? 10 : 0.3, &problem), released ? 0u : 4u) << problem;
        // The thread uses the same connection, so it is joined before the connection is closed.
        // Without a thread, the lock is released here, after the save has given up.
        if (release.joinable()) release.join();
        else sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        Log::StartCapture();
        const std::size_t seen = Log::Captured().size();
        store.reset();
        EXPECT_TRUE(WarningsSince(seen).empty()) << "the run reports them";
        const Contents saved = ContentsOf(*PreferenceStore::OpenFile(path, StoreAccess::Read));
        const Contents all = {{"Completed0", 1}, {"Completed1", 1}, {"LastSavedTime", std::string("then")}};
        const Contents before = {{"Kept", 1}};
        // In the pass that ran out of time, Kept is still there: the delete is lost together with
        // the three writes, and the file is as it was before them.
        EXPECT_EQ(saved, released ? all : before);
    }
}

TEST(FileStore, AGameHoldsTheStoreForItsRunAgainstAnotherGameAndChangesButNotLooks) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    auto game = PreferenceStore::OpenFile(path);
    game->WriteInt("KitDollars0", 700);
    for (StoreAccess access : {StoreAccess::Play, StoreAccess::Edit}) {
        const std::string error = OpenError(path, access);
        EXPECT_NE(error.find(path + " is held by a running game"), std::string::npos) << Name(access) << ": " << error;
    }
    // The value is read while the game is still open, so its write had reached the file without
    // waiting for the close.
    EXPECT_EQ(PreferenceStore::OpenFile(path, StoreAccess::Read)->ReadInt("KitDollars0"), 700);
    game->WriteInt("KitDollars0", 800);
    // Closing the game's store frees the hold, and the edit that was refused above now succeeds.
    game.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path, StoreAccess::Edit)->ReadInt("KitDollars0"), 800);
}

// The game opens a store another process is writing to (its own changes wait), and never takes
// the wait for a broken file.
TEST(FileStore, AStoreInUseByAnotherProcessIsOpenedAndNeverMoved) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    PreferenceStore::OpenFile(path)->WriteInt("Coins", 9);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // In write-ahead mode even an exclusive transaction lets others read, so the open below can
    // give 9 while the lock is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 9);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 9);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
}

TEST(FileStore, ThrowsNamingThePathWhenNoStoreCanBeMadeThere) {
    TempDir dir;
    // A regular file in the folder's place stops even root, so this case needs no unprivileged
    // child.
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
    // An empty or relative XDG_DATA_HOME is treated like an unset one, so "relative/data" gives
    // the path under HOME and does not depend on the working folder.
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
    // The installed store is a separate one, so what was written before it came does not show
    // through.
    EXPECT_FALSE(Prefs().Exists("LevelID"));
    // SetPrefs was given a bare pointer, so it is cleared before the installed store goes out of
    // scope. The fallback store has kept its 4 meanwhile.
    SetPrefs(nullptr);
    EXPECT_EQ(Prefs().ReadInt("LevelID"), 4);
}

}  // namespace
