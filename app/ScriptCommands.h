#pragma once
// The playtest commands: one row each in the table of ScriptCommands.cpp, with its name, its
// arguments, its usage line, what it does and its handler. A new command is one new row (and
// its handler next to it); the parser, `parking --help` and the messages all read the table.
#include <string>
#include <vector>

#include "ScriptParse.h"
#include "Steps.h"

namespace App {

class ScriptPlayer;

// Plays one command between frames (it may wait frames). True: go on with the next command;
// false: the run is over (a failure was reported through the player, or the script quits).
using ScriptHandler = Steps<bool> (*)(ScriptPlayer& player, const ScriptCommand& command);

struct ScriptCommandSpec {
    std::string name;             // the leading words: "frames", "expect log"
    std::vector<ScriptArg> args;  // what follows the name, in order
    std::string usage;            // "until scene NAME [SECONDS]"
    std::string help;             // one line on what it does
    ScriptHandler handler = nullptr;
};

// Every command, in the order `--help` lists them.
const std::vector<ScriptCommandSpec>& ScriptCommands();

// The list for `parking --help`: one command a line, its usage then what it does.
std::string ScriptCommandsHelp();

}  // namespace App
