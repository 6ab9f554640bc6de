// Reading playtest scripts: what a good script becomes, and where a bad line is reported.
#include <gtest/gtest.h>

#include "ScriptCommands.h"
#include "ScriptParse.h"

namespace {

// Gives the commands of a text that must parse. EXPECT is used because ASSERT can't stand in a
// function that returns a value, so after a failed parse the caller still gets the script as the
// parser left it and must check its size before indexing.
App::Script Parsed(const std::string& text) {
    App::Script s;
    std::string error;
    EXPECT_TRUE(App::ParseScript(text, "t.script", s, error)) << error;
    return s;
}

}  // namespace

// One text covers indentation, both line endings, a comment, a blank line and arguments with and
// without quotes. The fields of a command depend on its kind: x is a frame count for frames, a
// time limit for until and the value for axis.
TEST(ScriptParse, CommandsKeepTheirLinesAndArguments) {
    auto s = Parsed(
        "# a playtest\r\n"
        "\n"
        "   frames 3\r\n"
        "until scene Garage\n"
        "until scene City 2.5\n"
        "axis Mouse X -0.5\n"
        "tap \"Play Button\"\n"
        "key escape up\n"
        "drag 0.25 -0.1\n"
        "expect text Coins  12 / 40 \n"
        "expect pref Mode Free drive\n"
        "expect pref Empty\n"
        "expect log coins: 12\n");
    // Thirteen lines give eleven commands, as the comment and the blank line give none. ASSERT
    // stops here on a wrong count, since the indexes below would run past the end.
    ASSERT_EQ(s.commands.size(), 11u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].Name(), "frames");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].x, 3);
    EXPECT_EQ(c[1].name, "Garage");
    EXPECT_EQ(c[1].x, 10) << "until waits 10 s unless told";
    EXPECT_EQ(c[2].x, 2.5);
    EXPECT_EQ(c[3].Name(), "axis");
    // A name may hold spaces without quotes when a value follows: the last word, -0.5, is the
    // value and the words before it are the name.
    EXPECT_EQ(c[3].name, "Mouse X");
    EXPECT_EQ(c[3].x, -0.5);
    EXPECT_EQ(c[4].name, "Play Button");
    EXPECT_EQ(c[5].key, Engine::Key::Escape);
    EXPECT_FALSE(c[5].down);
    EXPECT_EQ(c[6].x, 0.25);
    // The comparison is exact, so the parser has to keep the same double as the literal gives; a
    // value narrowed to float would differ from -0.1.
    EXPECT_EQ(c[6].y, -0.1);
    // The first word is the name and the rest of the line is the text: the two spaces before 12
    // and the one after 40 are dropped, those inside "12 / 40" stay.
    EXPECT_EQ(c[7].name, "Coins");
    EXPECT_EQ(c[7].text, "12 / 40");
    EXPECT_EQ(c[8].text, "Free drive");
    // A pref may be expected to be empty, so leaving out its value parses; leaving out the text of
    // expect log is an error.
    EXPECT_EQ(c[9].text, "");
    EXPECT_EQ(c[10].Name(), "expect log");
    EXPECT_EQ(c[10].text, "coins: 12");
    EXPECT_EQ(c[10].line, 13);
}

TEST(ScriptParse, ABadLineNamesFileLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Each error is the start of the message, up to where the usage follows. Numbers can fail in
    // two ways: 9223372036854775807 fits 64 bits and is refused by the finger's limit of 20, while
    // 99999999999999999999 doesn't fit and is reported as not a whole number.
    const Case cases[] = {
        {"frames ten", "t.script:1: \"ten\" is not a whole number of frames"},
        {"frames -2", "t.script:1: \"-2\" is not a whole number of frames"},
        {"frames 1 2", "t.script:1: unexpected \"2\""},
        {"frames 1\n\n# fine\nfly 3", "t.script:4: unknown command \"fly\""},
        {"wait -1", "t.script:1: seconds must not be negative"},
        {"wait", "t.script:1: missing seconds"},
        {"until level 3", "t.script:1: can only wait for a scene"},
        {"until scene Garage soon", "t.script:1: \"soon\" is not a number"},
        {"key jump down", "t.script:1: unknown key \"jump\""},
        {"key space sideways", "t.script:1: down or up, not \"sideways\""},
        {"axis 0.5", "t.script:1: missing NAME or VALUE"},
        {"axis Vertical fast", "t.script:1: \"fast\" is not a number"},
        {"drag 0.1", "t.script:1: missing DY"},
        {"timescale -1", "t.script:1: the scale must not be negative"},
        {"timescale 1e308", "t.script:1: the scale must be at most 20"},
        {"timescale 20.5", "t.script:1: the scale must be at most 20"},
        {"tap \"Play", "t.script:1: a quote is not closed"},
        {"tap", "t.script:1: missing NAME"},
        {"expect colour red", "t.script:1: cannot expect \"colour\""},
        {"expect log", "t.script:1: missing TEXT"},
        {"expect near Car 1 2", "t.script:1: missing METRES"},
        {"expect near Car 1 2 -3", "t.script:1: METRES must not be negative"},
        {"expect above Car", "t.script:1: missing Y"},
        {"expect shown A B", "t.script:1: unexpected \"B\""},
        {"autopilot now", "t.script:1: unexpected \"now\""},
        {"quit now", "t.script:1: unexpected \"now\""},
        {"touch 0 down 0.5 0.5", "t.script:1: the finger must be 1 or more"},
        {"touch 1 press 0.5 0.5", "t.script:1: down, move or up, not \"press\""},
        {"touch 1 down 0.5", "t.script:1: missing Y"},
        {"pad", "t.script:1: missing axis, button, connect or disconnect"},
        {"pad shake", "t.script:1: unknown command \"pad shake\""},
        {"pad axis stick 1", "t.script:1: unknown pad axis \"stick\""},
        {"pad button a sideways", "t.script:1: down or up, not \"sideways\""},
        {"pad connect now", "t.script:1: unexpected \"now\""},
        {"focus up", "t.script:1: next, previous or tap, not \"up\""},
        // Every number has a span: nothing a handler turns into an int or a float overflows it.
        {"frames 3000000000", "t.script:1: frames must be at most 10000000"},
        {"touch 9223372036854775807 down .5 .5", "t.script:1: the finger must be at most 20"},
        {"touch 99999999999999999999 down .5 .5", "t.script:1: \"99999999999999999999\" is not a whole number of the finger"},
        {"touch 1 down 1e30 .5", "t.script:1: X must be at most 10"},
        {"wait 1e300", "t.script:1: seconds must be at most 86400"},
        {"until scene City 1e20", "t.script:1: seconds must be at most 86400"},
        {"ad wait 90000", "t.script:1: seconds must be at most 86400"},
        {"drag -11 0", "t.script:1: DX must be at least -10"},
        {"axis Mouse X -1e9", "t.script:1: the value must be from -1000 to 1000"},
        {"pad axis lefty 2", "t.script:1: VALUE must be at most 1"},
        {"place car 0 0 1e9", "t.script:1: HEADING must be at most 3600"},
        {"expect near Car 1e6 0 1", "t.script:1: X must be at most 100000"},
        {"expect above Car -1e9", "t.script:1: Y must be at least -100000"},
        {"frames 1\nframes\t2\x01", "t.script:2: \"2\\x01\" is not a whole number of frames"},
    };
    for (const auto& c : cases) {
        App::Script s;
        std::string error;
        EXPECT_FALSE(App::ParseScript(c.text, "t.script", s, error)) << c.text;
        // Searching backwards from position 0 can match only there, so this asks whether the
        // message starts with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
        // An unknown command has no usage to show, so these cases, "fly" and "pad shake", are left
        // out.
        if (c.error.find("unknown command") == std::string::npos) {
            EXPECT_NE(error.find("(use: "), std::string::npos) << "the command's usage is shown: " << error;
        }
    }
}

TEST(ScriptParse, AnUnreadableFileIsReported) {
    App::Script s;
    std::string error;
    // Nothing was read, so the message names the path without a line number.
    EXPECT_FALSE(App::LoadScript("/nonexistent/playtest.script", s, error));
    EXPECT_EQ(error, "/nonexistent/playtest.script: cannot be read (missing file?)");
}

TEST(ScriptParse, EveryCommandOfTheTableIsListedInTheHelpAndReadsItsOwnName) {
    const std::string help = App::ScriptCommandsHelp();
    for (const auto& entry : App::ScriptCommands()) {
        // The two leading spaces and the one after tie the match to a whole usage in the help, not
        // to the beginning of a longer word.
        EXPECT_NE(help.find("  " + entry.usage + " "), std::string::npos) << entry.name;
        EXPECT_EQ(entry.usage.rfind(entry.name, 0), 0u) << "the usage starts with the name: " << entry.usage;
        ASSERT_NE(entry.handler, nullptr) << entry.name;
        // The bare name either parses (a command without arguments) or asks for what is missing.
        App::Script s;
        std::string error;
        // Running over the table makes a newly added command subject to the same check: its bare
        // name has to parse or give an error that says "missing".
        if (App::ParseScript(entry.name, "t.script", s, error)) {
            EXPECT_EQ(s.commands.at(0).Name(), entry.name);
        } else {
            EXPECT_NE(error.find("missing"), std::string::npos) << entry.name << ": " << error;
        }
    }
}

TEST(ScriptParse, AnEmptyScriptSaysSoAndAByteOrderMarkIsSkipped) {
    // A byte order mark alone counts as empty too, and the error has no line number because no
    // line is at fault.
    for (const char* empty : {"", "\n\n", "# only a comment\n", "\xEF\xBB\xBF"}) {
        App::Script s;
        std::string error;
        EXPECT_FALSE(App::ParseScript(empty, "t.script", s, error)) << empty;
        EXPECT_EQ(error, "t.script: the script is empty (no commands)");
    }
    App::Script s;
    std::string error;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: joined, the f of "frames" would become part of \xBF.
    ASSERT_TRUE(App::ParseScript("\xEF\xBB\xBF" "frames 2\n", "t.script", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].Name(), "frames");
}
