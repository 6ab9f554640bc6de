// The prefs tool: what each command prints, its exit status and what the store holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PrefsTool.h"
#include "platform/engine/PreferenceStore.h"
#include "support/Files.h"

using namespace Engine;
using namespace TestFiles;
using App::RunPrefsTool;
namespace fs = std::filesystem;

namespace {

// One value of each type a store holds. It must stay above ToolCases: both are built at start-up
// in the order they stand here, and the table copies this one.
const Contents Seed = {{"Coins", 250}, {"CurrentScene", std::string("City Drive")}, {"Minutes0", 0.1f}};

// Works on a copy, so the seed stays as it is for the other cases. An existing key is replaced
// along with its type: With("Coins", 1.5f) turns the int 250 into a float.
Contents With(const std::string& key, PrefValue value) {
    Contents c = Seed;
    c.insert_or_assign(key, std::move(value));
    return c;
}

// A key that is not there leaves the copy equal to the seed.
Contents Without(const std::string& key) {
    Contents c = Seed;
    c.erase(key);
    return c;
}

// One command with all it may be judged by: exit status, exact output and the whole store
// afterwards.
struct ToolCase {
    std::vector<std::string> args;  // "--prefs PATH" of the seeded store goes first
    int status;
    std::string out;
    Contents after;
};

class PrefsToolTest : public ::testing::TestWithParam<ToolCase> {};

// Seeds a new store on disk, runs the command in this process, then opens the store again to
// compare everything in it, so a stray write to another key fails too.
TEST_P(PrefsToolTest, PrintsExitsAndWritesAsTheCommandSays) {
    const ToolCase& c = GetParam();
    TempDir dir;
    const std::string path = dir / "prefs.db";
    {
        // The block closes this store before the tool runs. Left open, it would count as held by a
        // running game, and the set and delete cases would end with status 1.
        auto store = PreferenceStore::OpenFile(path);
        for (const auto& [key, value] : Seed) {
            // The value's own type picks the write call, so each key is stored with the type the
            // seed gives it.
            if (const auto* i = std::get_if<std::int32_t>(&value))
                store->WriteInt(key, *i);
            else if (const auto* f = std::get_if<float>(&value))
                store->WriteFloat(key, *f);
            else
                store->WriteText(key, std::get<std::string>(value));
        }
    }
    std::vector<std::string> args = {"--prefs", path};
    // The empty case adds nothing here, which leaves --prefs and its path without a command.
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsTool(args, out, err), c.status) << err.str();
    EXPECT_EQ(out.str(), c.out);
    // Only a bad command line must explain itself here, in exactly one line. A missing key also
    // fails, with status 1, but its error text is not compared.
    if (c.status == 2) {
        const std::string error = err.str();
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
    EXPECT_EQ(ContentsOf(*PreferenceStore::OpenFile(path)), c.after);
}

// Status 1 means a good command that found nothing, 2 a bad command line; deleting a missing key
// is still a success. 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0, so
// it must be refused and not stored.
const ToolCase ToolCases[] = {
    {{"list"}, 0, "Coins int 250\nCurrentScene text City Drive\nMinutes0 float 0.1\n", Seed},
    {{"get", "Coins"}, 0, "250\n", Seed},
    {{"get", "Minutes0"}, 0, "0.1\n", Seed},
    {{"get", "Missing"}, 1, "", Seed},
    {{"set", "Coins", "int", "-7"}, 0, "", With("Coins", -7)},
    {{"set", "Coins", "float", "1.5"}, 0, "", With("Coins", 1.5f)},
    {{"set", "Car", "text", "two words"}, 0, "", With("Car", std::string("two words"))},
    {{"delete", "Coins"}, 0, "", Without("Coins")},
    {{"delete", "Missing"}, 0, "", Seed},
    // Bad command lines write nothing.
    {{"set", "Coins", "int", "12x"}, 2, "", Seed},
    {{"set", "Coins", "int", "4294967296"}, 2, "", Seed},
    {{"set", "Coins", "float", ""}, 2, "", Seed},
    {{"set", "Coins", "bool", "1"}, 2, "", Seed},
    {{"set", "Coins", "int"}, 2, "", Seed},
    {{"get"}, 2, "", Seed},
    {{"list", "extra"}, 2, "", Seed},
    {{"remove", "Coins"}, 2, "", Seed},
    {{}, 2, "", Seed},
};

// Makes a test of each row, numbered from 0 in the table's order, so inserting a row renumbers
// those below it.
INSTANTIATE_TEST_SUITE_P(Commands, PrefsToolTest, ::testing::ValuesIn(ToolCases));

// A text cannot forge a line of `list`: its newlines are escaped there, and `get` gives it as is.
TEST(PrefsTool, ListEscapesNewlinesInTextsAndGetPrintsThemRaw) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // The text holds a real newline after the "a" and, at its end, a backslash followed by the
    // letter n. The store is closed again at the end of this statement.
    PreferenceStore::OpenFile(path)->WriteText("Note", "a\nCoins int 999999\\n");
    std::ostringstream list, get, err;
    EXPECT_EQ(RunPrefsTool({"--prefs", path, "list"}, list, err), 0) << err.str();
    // The newline is listed as \n and the backslash as \\, so the two stay distinct and the entry
    // fills one line; the last newline is the one that ends the row.
    EXPECT_EQ(list.str(), "Note text a\\nCoins int 999999\\\\n\n");
    EXPECT_EQ(RunPrefsTool({"--prefs", path, "get", "Note"}, get, err), 0) << err.str();
    // The text comes back unchanged, with one newline added after it.
    EXPECT_EQ(get.str(), "a\nCoins int 999999\\n\n");
}

TEST(PrefsTool, UsesTheDefaultPathAndOnlyAGoodSetCreatesTheStore) {
    TempDir dir;
    // Points the default path into the temporary folder, so the test stays away from the store of
    // whoever runs it.
    const EnvVar xdg("XDG_DATA_HOME", dir.path().c_str());
    const std::string path = dir / "ravelo-parking/prefs.db";
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsTool({"get", "Coins"}, out, err), 1);
    EXPECT_EQ(RunPrefsTool({"list"}, out, err), 0);
    EXPECT_EQ(RunPrefsTool({"set", "Coins", "int", "x"}, out, err), 2);
    // A get, a list and a refused set have run by now: the first finds no key, the second succeeds
    // with no store there, and none of them may create the file.
    EXPECT_FALSE(fs::exists(path));
    // The folder in the path does not exist yet either, so this set has to make both.
    EXPECT_EQ(RunPrefsTool({"set", "Coins", "int", "3"}, out, err), 0);
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 3);
}

TEST(PrefsTool, AnEmptyStorePathIsABadCommandLine) {
    std::ostringstream out, err;
    // An empty path is refused and does not fall back to the default one.
    EXPECT_EQ(RunPrefsTool({"--prefs", "", "list"}, out, err), 2);
    EXPECT_NE(err.str().find("--prefs needs a path"), std::string::npos) << err.str();
}

// The status and the lines on err of one command.
struct Ran {
    int status;
    std::string out, err;
};

// New streams for each call, so a count of error lines covers one command only.
Ran Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunPrefsTool(args, out, err);
    return {status, out.str(), err.str()};
}

// Counts newlines, so a message that lacks its final newline counts as no line.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(PrefsTool, LooksIntoTheStoreOfARunningGameButChangesNothingThere) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    // Kept open through the loop below: this open store is what plays the running game.
    auto game = PreferenceStore::OpenFile(path);
    game->WriteInt("Coins", 40);
    EXPECT_EQ(Tool({"--prefs", path, "get", "Coins"}).out, "40\n");
    EXPECT_EQ(Tool({"--prefs", path, "list"}).out, "Coins int 40\n");
    // The first element names its type because the loop takes the list's type from it; the bare
    // braces after it are converted.
    for (const auto& change : {std::vector<std::string>{"set", "Coins", "int", "99"}, {"delete", "Coins"}}) {
        std::vector<std::string> args = {"--prefs", path};
        args.insert(args.end(), change.begin(), change.end());
        const Ran r = Tool(args);
        // Status 1 and not 2, as the command line itself is good and only the store refuses.
        EXPECT_EQ(r.status, 1) << change[0];
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(path + " is held by a running game"), std::string::npos) << r.err;
    }
    // Closing the store lets go of it, after which the same set goes through.
    game.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 40);
    EXPECT_EQ(Tool({"--prefs", path, "set", "Coins", "int", "99"}).status, 0);
}

TEST(PrefsTool, ABrokenStoreOrSomethingElseAtThePathIsOneErrorLineAndLeftAlone) {
    TempDir dir;
    WriteBytes(dir / "broken.db", "no database at all, but it is where the store should be");
    fs::create_directory(dir / "folder.db");
    for (const std::string name : {"broken.db", "folder.db"}) {
        // Reads are tried as well as a write: the set must not replace what it cannot open, nor
        // may a read pass it off as an empty store.
        for (const auto& command : {std::vector<std::string>{"list"}, {"get", "Coins"}, {"set", "Coins", "int", "1"}}) {
            std::vector<std::string> args = {"--prefs", dir / name};
            args.insert(args.end(), command.begin(), command.end());
            const Ran r = Tool(args);
            EXPECT_EQ(r.status, 1) << name << " " << command[0];
            EXPECT_EQ(Lines(r.err), 1) << r.err;
            EXPECT_NE(r.err.find(dir / name), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(ReadBytes(dir / "broken.db"), "no database at all, but it is where the store should be");
    EXPECT_TRUE(fs::is_directory(dir / "folder.db"));
    // Two entries are the file and the folder made above, so a journal, a backup or a new store
    // left beside them would show.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << "nothing made beside them";
}

// Permission bits do not bite root: the set runs in a child process as nobody.
TEST(PrefsTool, ASetThatCannotBeSavedFailsWithStatusOne) {
    TempDir dir;
    const std::string path = dir / "prefs.db";
    PreferenceStore::OpenFile(path)->WriteInt("Coins", 5);
    // The folder is opened to everyone so that the child can reach the store and write beside it;
    // what stops the set is the file's own mode, 0444.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(path, static_cast<fs::perms>(0444));
    // The child hands back a single string, so status and error text are joined as "1 message" and
    // checked in the parent.
    const auto result = RunUnprivileged([&] {
        const Ran r = Tool({"--prefs", path, "set", "Coins", "int", "6"});
        return std::to_string(r.status) + " " + r.err;
    });
    ASSERT_TRUE(result);
    // The space is part of the check: a status such as 12 would give "12" and fail.
    EXPECT_EQ(result->substr(0, 2), "1 ") << *result;
    EXPECT_NE(result->find("read-only"), std::string::npos) << *result;
    EXPECT_EQ(Lines(*result), 1) << *result;
    EXPECT_EQ(PreferenceStore::OpenFile(path)->ReadInt("Coins"), 5);
}

TEST(PrefsTool, AStoreThatCannotBeMadeIsOneErrorLineAndStatusOne) {
    TempDir dir;
    // A plain file takes the name the store's folder would need, so the folder cannot be made,
    // whatever the user's rights.
    WriteBytes(dir / "blocker", "a file where the store's folder should be");
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsTool({"--prefs", dir / "blocker/prefs.db", "set", "Coins", "int", "3"}, out, err), 1);
    const std::string error = err.str();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find(dir / "blocker/prefs.db"), std::string::npos);
}

}  // namespace
