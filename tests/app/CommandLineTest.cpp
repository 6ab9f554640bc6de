// The parking executable, run as a player or a test would run it. Every run gets a fresh store
// file in a temporary folder, so no test touches the real store.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A status of -1 means the program did not exit by itself, for example because a signal ended it.
struct Result {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. A test for
// one error line therefore also requires its closing newline.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

class Parking : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string; _dir is set only
        // after it has succeeded.
        std::string pattern = (fs::temp_directory_path() / "parking-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path Dir() const { return _dir; }
    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. An existing file of that name is replaced.
        std::ofstream(_dir / name) << text;
        return _dir / name;
    }
    // Only makes up a new name, prefs1.db, then prefs2.db and so on; it does not create the file.
    fs::path FreshPrefs() { return _dir / ("prefs" + std::to_string(++_stores) + ".db"); }

    // Runs `parking ARGS` in the temporary folder; env goes before the command (e.g. "env -u X").
    Result Run(const std::string& args, const std::string& env = "") {
        // The player's settings of the test's own folder, never the machine's.
        std::string command = "cd '" + _dir.string() + "' && " + env + " XDG_CONFIG_HOME='" + _dir.string() +
                              "' '" PARKING_BINARY "' " + args + " >out 2>err";
        // The cd makes bare names in the arguments, and the out and err files, resolve in the
        // temporary folder. XDG_CONFIG_HOME stands after env, so it works both as a plain shell
        // assignment and as an argument of a leading env command.
        int raw = std::system(command.c_str());
        Result r;
        // std::system returns a wait status, not the exit code, so it has to be unpacked first.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Copied into the result at once, because the next run overwrites both files.
        r.out = Read(_dir / "out");
        r.err = Read(_dir / "err");
        return r;
    }
    // A game run with a store of its own.
    Result Game(const std::string& args, const std::string& env = "") {
        // Puts --prefs in front of the arguments, so a command line that must begin with the prefs
        // word, or that names its own store, has to use Run.
        return Run("--prefs '" + FreshPrefs().string() + "' " + args, env);
    }

private:
    fs::path _dir;
    int _stores = 0;
};

}  // namespace

TEST_F(Parking, HelpPrintsThePlayersOptionsInOneScreen) {
    auto r = Game("--help");
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 can match only at the very start, which makes this a starts-with test;
    // the other tests here use the same idiom.
    EXPECT_EQ(r.out.rfind("usage: parking [OPTION...]", 0), 0u) << r.out;
    for (const char* option : {"--fullscreen", "--windowed", "--prefs PATH", "--settings FILE", "--log FILE",
                               "--script FILE", "--demo", "--seconds S", "--seed N", "--screenshot FILE",
                               "--ads-settings FILE", "--render-scale S", "--version", "parking prefs",
                               "parking --help-script"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // Holds the help to 25 lines, and the loop below holds each line to 100 characters, so that it
    // fits a terminal.
    EXPECT_LE(Lines(r.out), 25) << r.out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
    EXPECT_EQ(r.err, "");
}

// What a player or a packager types by convention: the status, what stdout starts with, and (for
// errors) the one line on stderr.
TEST_F(Parking, TheCommandLineFollowsTheConventions) {
    // Both out and err are beginnings, not whole texts. An empty out matches whatever stdout
    // holds, while an empty err demands that stderr is empty.
    struct Case {
        std::string args;
        int status;
        std::string out, err;
    };
    // The rows cover both ways to give a value, "--seconds=3" and "--seconds 0.1", and the bare
    // "--" that ends the options: after it, "--seconds" is a plain argument and is refused.
    // "--seconds=" counts as having no value.
    const Case cases[] = {
        {"--version", 0, "parking " PARKING_VERSION_TEXT "\n", ""},
        {"--help-script", 0, "usage: parking [--headless] --script FILE", ""},
        {"--headless --seconds=3", 0, "", ""},
        {"--headless --seconds 0.1 --", 0, "", ""},
        {"--headless -- --seconds 1", 2, "", "parking: unexpected argument --seconds"},
        {"--headless --seconds=", 2, "", "parking: --seconds needs a value"},
        {"--headless=yes", 2, "", "parking: --headless takes no value"},
        {"--headless --fullscreen", 2, "", "parking: --fullscreen is for a window"},
        {"prefs --help", 0, "usage: parking prefs [--prefs PATH] list", ""},
        {"prefs -h", 0, "usage: parking prefs [--prefs PATH] list", ""},
    };
    // Help is there with no home folder either.
    for (const char* help : {"--help", "prefs --help"}) {
        // Uses Run, which passes no --prefs, so help must not depend on finding a place for the
        // store.
        auto r = Run(help, "env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME");
        EXPECT_EQ(r.status, 0) << help << "\n  gave: " << r.err;
        EXPECT_EQ(r.out.rfind("usage: parking", 0), 0u) << help;
    }
    for (const auto& c : cases) {
        // The prefs rows are a subcommand and must start with that word, which Game would push
        // behind its own --prefs.
        auto r = c.args.starts_with("prefs") ? Run(c.args) : Game(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n  gave: " << r.err;
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << c.args << "\n  gave: " << r.out;
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << c.args;
        } else {
            EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << "\n  gave: " << r.err;
            // An error has to be exactly one line, so no usage text may follow it.
            EXPECT_EQ(Lines(r.err), 1) << c.args << "\n  gave: " << r.err;
        }
    }
}

TEST_F(Parking, ABadCommandLineIsOneLineOnStderrAndStatusTwo) {
    struct Case {
        std::string args;
        std::string message;
    };
    // Several rows sit right at a limit: 4294967296 is 2^32, one more than a 32-bit unsigned seed
    // can hold, and 0.4 and 1.5 lie on either side of the range from 0.5 to 1. A nan compares
    // false with both bounds, so it needs refusing as well.
    const Case cases[] = {
        {"--bogus", "parking: unknown option --bogus"},
        {"--headless play", "parking: unexpected argument play"},
        {"--headless --seconds", "parking: --seconds needs a value"},
        {"--headless --seconds soon", "parking: --seconds takes a number of seconds"},
        {"--headless --seconds -1", "parking: --seconds takes a number of seconds"},
        {"--headless --seed -1", "parking: --seed takes a whole number"},
        {"--headless --seed 4294967296", "parking: --seed takes a whole number"},
        {"--headless --log", "parking: --log needs a value"},
        {"--headless --log /nonexistent/dir/log.txt", "parking: cannot open the log file"},
        {"--headless --screenshot shot.png", "parking: --screenshot needs a window"},
        {"--screenshot shot.png", "parking: --screenshot needs a window"},
        {"--headless --demo --script s.script", "parking: --script and --demo do not go together"},
        {"--headless --script s.script --seconds 3", "parking: --seconds does not go with --script"},
        {"--headless --script missing.script", "missing.script: cannot be read (missing file?)"},
        {"--headless --soak 0", "parking: --soak takes a number of minutes above 0"},
        {"--headless --soak long", "parking: --soak takes a number of minutes above 0"},
        {"--soak 1", "parking: --soak runs headless only"},
        {"--render-scale 0.4", "parking: --render-scale takes a share of the window's size from 0.5 to 1"},
        {"--render-scale 1.5", "parking: --render-scale takes a share"},
        {"--render-scale nan", "parking: --render-scale takes a share"},
        {"--headless --render-scale 0.75", "parking: --render-scale is for a window"},
        {"--headless --soak 1 --demo", "parking: --soak goes with none of"},
        {"--headless --replay r.replay --script s.script", "parking: --replay goes with none of"},
        {"--headless --force", "parking: --force goes with --replay only"},
    };
    // The rows that combine s.script with another option must fail over the combination, not over
    // a missing file, so the script has to exist. No file is written for missing.script, whose row
    // wants that failure.
    Write("s.script", "frames 1\n");
    for (const auto& c : cases) {
        // Without a display, so that "--screenshot" alone cannot open a window either.
        auto r = Game(c.args, "env -u DISPLAY -u WAYLAND_DISPLAY");
        EXPECT_EQ(r.status, 2) << c.args;
        // Only the start is compared, so a row may give a shortened message.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.args << "\n  gave: " << r.err;
        EXPECT_EQ(Lines(r.err), 1) << c.args << "\n  gave: " << r.err;
    }
}

// A short soak: the random player reaches the play scene, and the run says what it measured. The
// seed is one whose player has built every scene it plays before the warm-up ends, so that the
// memory measured after it is the steady state.
TEST_F(Parking, ASoakPlaysAndReportsItsMemory) {
    // At 60 frames a second, 1.5 minutes is 1.5 * 60 * 60 = 5400 frames, the number expected in
    // the report. The fixed seed keeps the player's choices the same from run to run.
    Result r = Game("--headless --soak 1.5 --seed 1");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("soak: 1.5 min (5400 frames) in ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("seed 1: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 unexpected warnings"), std::string::npos) << r.out;
    // The whole report is a single line, so anything else printed to stdout fails here.
    EXPECT_EQ(Lines(r.out), 1) << r.out;
}

// Too short to leave the first scene: nothing is counted below zero, and nothing was measured.
TEST_F(Parking, ASoakTooShortForAFrameCountsNothingNegative) {
    // 0.0001 minutes is 0.006 seconds, about a third of one frame at 60 frames a second.
    Result r = Game("--headless --soak 0.0001");
    // A run that measured nothing must not pass for a success, hence status 1, while a bad command
    // line gives 2.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(": 0 taps, 0 scene changes;"), std::string::npos) << r.out;
    // Searches the whole report, so a count that slipped to -1 shows up wherever it is printed.
    EXPECT_EQ(r.out.find("-1"), std::string::npos) << r.out;
}

TEST_F(Parking, HeadlessRunsForTheGivenSeconds) {
    auto r = Game("--headless --seconds 0.5 --seed 7");
    EXPECT_EQ(r.status, 0) << r.err;
    // An empty stderr means that an ordinary run prints no warning either.
    EXPECT_EQ(r.err, "");
}

// A playtest plays with the player's keys (a `key` word may name an action) and through the
// garage's settings windows, and leaves the player's settings file as it found it.
TEST_F(Parking, APlaytestReadsThePlayersKeysAndLeavesTheirSettingsFileAsItIs) {
    const std::string settings = "{\"keys\": {\"forward\": [\"i\"], \"pause\": [\"p\"]}, \"muted\": false}\n";
    auto file = Write("settings.json", settings);
    // The order matters: each window must be closed before the next button is tapped, and the
    // waits for a scene and for adverts come before the taps and keys that rely on them. Keys are
    // held for two frames before they are released. Escape is pressed first, while LeaveWindow is
    // still hidden, to prove that the player's binding replaced it; the word pause must then open
    // the window.
    auto script = Write("s.script",
                        "until scene Garage\n"
                        "ad wait\n"
                        "frames 2\n"
                        "tap SettingsButton\n"
                        "tap KeysButton\n"
                        "expect text Key_forward1 I\n"
                        "expect text Key_forward2 -\n"
                        "tap KeyBindingsClose\n"
                        "tap SoundPictureButton\n"
                        "tap MuteToggle\n"
                        "expect text MuteToggle Sound: muted (M)\n"
                        "tap SoundPictureClose\n"
                        "tap SettingsClose\n"
                        "tap PlayButton\n"
                        "tap CareerButton\n"
                        "tap Level1\n"
                        "until scene City 3\n"
                        "ad wait\n"
                        "frames 2\n"
                        // Escape is no longer the pause key; the word "pause" names the one that is.
                        "key escape down\n"
                        "frames 2\n"
                        "key escape up\n"
                        "expect hidden LeaveWindow\n"
                        "key pause down\n"
                        "frames 2\n"
                        "key pause up\n"
                        "expect shown LeaveWindow\n");
    auto r = Game("--headless --settings '" + file.string() + "' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    // Compares the text to the last character, so even rewriting the same settings in another
    // layout would fail.
    EXPECT_EQ(Read(file), settings);
}

TEST_F(Parking, WithoutADisplayItSaysSoInOneErrorLineUnlessAskedForHeadless) {
    // The variables are removed in the first round and set to empty strings in the second; both
    // must count as having no display.
    for (const std::string display : {"env -u DISPLAY -u WAYLAND_DISPLAY", "DISPLAY= WAYLAND_DISPLAY="}) {
        auto r = Game("", display);
        // The command line itself is valid here, so the status is 1 and not the 2 of a usage
        // error.
        EXPECT_EQ(r.status, 1) << display;
        EXPECT_EQ(r.err.rfind("error: no display found", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
    }
    auto script = Write("s.script", "frames 2\n");
    // The same surroundings without a display, now with --headless, must work.
    auto r = Game("--headless --script '" + script.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Parking, AScriptsStatusIsThatOfItsExpectations) {
    struct Case {
        std::string script;
        int status;
        std::string err;  // the start of stderr after "PATH:"
    };
    const Case cases[] = {
        {"frames 5\nexpect scene Loading\nexpect nopref NoSuchKey\n", 0, ""},
        {"frames 1\nexpect scene Nowhere\nexpect scene Loading\n", 1, "2: expected scene Nowhere, got Loading\n"},
        // The whole file is read first: the screenshot of line 1 never runs, so it logs nothing.
        {"screenshot early.png\nfly\n", 2, "2: unknown command \"fly\"\n"},
    };
    for (const auto& c : cases) {
        // Each round overwrites the same file, so the path in front of the message stays the same.
        auto path = Write("s.script", c.script);
        auto r = Game("--headless --script '" + path.string() + "'");
        EXPECT_EQ(r.status, c.status) << c.script << r.err;
        // Compares all of stderr, not just its start, so an extra line fails, such as a warning
        // about the screenshot in the last row.
        EXPECT_EQ(r.err, c.err.empty() ? "" : path.string() + ":" + c.err) << c.script;
    }
}

TEST_F(Parking, TheLogFileGetsTheLogLines) {
    // A screenshot needs a window, so headless it is skipped with a warning. That gives the log
    // one predictable line, and the script still ends with status 0.
    auto script = Write("s.script", "screenshot shot.png\n");
    auto log = Dir() / "run.log";
    auto r = Game("--headless --log '" + log.string() + "' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    // An exact match of the file: the level, the script's path and line, the message, and nothing
    // more.
    EXPECT_EQ(Read(log), "warning: " + script.string() + ":1: screenshot shot.png skipped: no window\n");
}

TEST_F(Parking, TheStoreGivenByPrefsIsTheOneTheGameReads) {
    auto prefs = (Dir() / "given.db").string();
    // Two processes share one store file: the prefs command writes Coins and exits, then the game
    // has to find the 7 there. Run is used for both, because Game would add a new store of its
    // own.
    auto set = Run("prefs --prefs '" + prefs + "' set Coins int 7");
    // Asserts, because the second run means nothing if the value was not stored.
    ASSERT_EQ(set.status, 0) << set.err;
    auto script = Write("s.script", "expect pref Coins 7\n");
    auto r = Run("--headless --prefs '" + prefs + "' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Parking, AdSettingsThatCannotBeReadWarnOnceAndTheGameGoesOnWithoutAdverts) {
    for (const char* file : {"missing.json", "broken.json"}) {
        SCOPED_TRACE(file);
        // Cut off after the colon, so it is not valid JSON. It is written in both rounds, but
        // missing.json is never created.
        Write("broken.json", "{\"fillRate\": ");
        // The bare file name works because Run changes into the temporary folder first.
        auto r = Game(std::string("--headless --seconds 4 --ads-settings ") + file);
        EXPECT_EQ(r.status, 0) << r.err;
        std::string named = (Dir() / file).string();
        auto at = r.err.find(file);
        ASSERT_NE(at, std::string::npos) << r.err;
        // Searches again from one character past the first hit; a second hit would mean the file
        // was named twice.
        EXPECT_EQ(r.err.find(file, at + 1), std::string::npos) << "one warning: " << r.err;
        EXPECT_NE(r.err.find("no fill"), std::string::npos) << r.err;
    }
}
