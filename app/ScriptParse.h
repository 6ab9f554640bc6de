#pragma once
// Reading automated playtests. A script is one command a line, parsed whole before anything
// runs; its commands, their arguments and their usage are the table of ScriptCommands.cpp
// (`parking --help` lists them). Blank lines and lines starting with # are skipped, and a word
// may be put in double quotes to hold spaces: tap "Play Button".
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"

namespace App {

struct ScriptCommandSpec;

// One parsed line. Which fields a command fills is said by its arguments in the table.
struct ScriptCommand {
    const ScriptCommandSpec* entry = nullptr;
    int line = 0;
    std::string name;  // scene, object, pref key, axis or file
    std::string text;  // the expected value, text or log fragment
    std::string word;  // a choice among words (touch down|move|up, focus next|previous|tap)
    double x = 0;      // frames, seconds, axis value, time scale, drag DX
    double y = 0;      // drag DY
    double z = 0;      // a third number
    double n = 0;      // a count before the others (a finger)
    Engine::Key key = Engine::Key::Space;
    bool down = false;

    // The command's name in the table ("frames", "expect log").
    std::string_view Name() const;
};

struct Script {
    std::string file;  // names the script in messages
    std::vector<ScriptCommand> commands;
};

// Exit statuses of a script run.
inline constexpr int ScriptPassed = 0;
inline constexpr int ScriptFailed = 1;    // an expect, tap, until or autopilot did not hold
inline constexpr int ScriptBroken = 2;    // a line that does not parse, a file that cannot be read

// Parses a whole script. On the first line that does not parse: false, with error
// "FILE:LINE: what is wrong (use: USAGE)".
bool ParseScript(std::string_view text, const std::string& file, Script& out, std::string& error);
// Reads and parses a script file.
bool LoadScript(const std::string& path, Script& out, std::string& error);

// ---- how a command's arguments are read (the table's second column) ----

struct ScriptArg {
    enum class Type {
        Word,            // one word into a text field
        Text,            // the rest of the line, possibly empty
        TextRequired,    // the rest of the line, not empty
        Count,           // a whole number, not negative
        Number,          // any finite number
        NonNegative,     // a finite number, not negative
        KeyName,         // an engine key (ParseKey) into `key`
        UpDown,          // "down" or "up" into `down`
        OneOf,           // one of `choices` into a text field
        NameThenNumber,  // words then a number: the words (joined by spaces) and the number
    };
    Type type = Type::Word;
    const char* what = "";  // for messages: "missing NAME", "... not a whole number of frames"
    std::string ScriptCommand::*text = nullptr;
    double ScriptCommand::*number = nullptr;
    std::vector<std::string> choices;
    bool optional = false;  // may be left off at the end of the line; then `fallback`
    double fallback = 0;
    // A word that must be known: false gives "unknown UNKNOWN \"WORD\"".
    bool (*known)(const std::string&) = nullptr;
    const char* unknown = "";
    // The span a number must lie in, declared with every numeric argument of the table: the
    // handlers turn numbers into ints and floats, so nothing beyond what a run can use gets in.
    double least = 0;
    double most = 0;
};

namespace Arg {
ScriptArg Word(const char* what, std::string ScriptCommand::*to = &ScriptCommand::name);
ScriptArg Text(std::string ScriptCommand::*to = &ScriptCommand::text);
ScriptArg TextRequired(const char* what, std::string ScriptCommand::*to = &ScriptCommand::text);
// A whole number from 0 (or `least`) to `most`.
ScriptArg Count(const char* what, double most, double ScriptCommand::*to = &ScriptCommand::x);
ScriptArg CountFrom(double least, double most, const char* what, double ScriptCommand::*to);
// A word that `known` accepts, else "unknown UNKNOWN \"WORD\"".
ScriptArg Known(const char* what, bool (*known)(const std::string&), const char* unknown,
                std::string ScriptCommand::*to = &ScriptCommand::name);
// A finite number from `least` to `most`.
ScriptArg Number(const char* what, double least, double most, double ScriptCommand::*to = &ScriptCommand::x);
// A finite number from 0 to `most`.
ScriptArg NonNegative(const char* what, double most, double ScriptCommand::*to = &ScriptCommand::x);
ScriptArg KeyName();
ScriptArg UpDown();
ScriptArg OneOf(std::vector<std::string> choices, std::string ScriptCommand::*to = &ScriptCommand::word);
// Words then a finite number from `least` to `most`.
ScriptArg NameThenNumber(const char* what, double least, double most);
// The same argument, which may be left off at the end of the line.
ScriptArg Optional(ScriptArg arg, double fallback);
}  // namespace Arg

}  // namespace App
