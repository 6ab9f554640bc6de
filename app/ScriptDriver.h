#pragma once
// Automated playtests. A script is one command a line; it is parsed whole before anything runs,
// then played against a runtime between its frames: headless on the fixed step (RunScript), or
// from the window's per-frame hook (ScriptRun::Tick).
//
//   # blank lines and lines starting with # are skipped
//   frames N                 run N frames
//   wait S                   frames until S seconds of real time passed (game time: x scale)
//   until scene NAME [S]     frames until NAME is the active scene; fails after S s (default 10)
//   tap NAME                 press and release the shown, interactable button named NAME
//   key KEY down|up          space c escape f12 up down left right w a s d enter
//   axis NAME VALUE          feed an input axis; NAME may have spaces (axis Mouse X 0.5)
//   drag DX DY               hold button 0 and move by DX, DY fractions of the screen
//   timescale X              the game's time scale
//   autopilot                the level autopilot drives until it is done
//   screenshot FILE          window only; headless it is skipped with a warning
//   expect scene NAME
//   expect pref KEY VALUE    compared as the stored type; VALUE is the rest of the line
//   expect nopref KEY
//   expect shown NAME        some shown object is named NAME
//   expect hidden NAME       no shown object is named NAME
//   expect text NAME TEXT    the label on NAME (or under it); TEXT is the rest of the line
//   expect log TEXT          a log line so far contains TEXT
//   quit                     end the run here
// A word may be put in double quotes to hold spaces: tap "Play Button".
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"

namespace App {

enum class CommandKind {
    Frames, Wait, UntilScene, Tap, Key, Axis, Drag, TimeScale, Autopilot, Screenshot,
    ExpectScene, ExpectPref, ExpectNoPref, ExpectShown, ExpectHidden, ExpectText, ExpectLog, Quit
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;
    std::string name;  // scene, object, pref key, axis or file
    std::string text;  // the expected value, text or log fragment
    double x = 0;      // frames, seconds, axis value, time scale, drag DX
    double y = 0;      // drag DY
    Engine::Key key = Engine::Key::Space;
    bool down = false;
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
// "FILE:LINE: what is wrong".
bool ParseScript(std::string_view text, const std::string& file, Script& out, std::string& error);
// Reads and parses a script file.
bool LoadScript(const std::string& path, Script& out, std::string& error);

// One play of a script. Failures are written to err as "FILE:LINE: expected ..., got ...".
class ScriptRun {
public:
    // The runtime has its first scene live. With a window, `screenshot` saves the last drawn
    // frame; without one it is skipped. The log is captured from here on (for `expect log`);
    // start the capture earlier to also see the lines logged before.
    ScriptRun(const Script& script, Engine::Runtime& runtime, std::ostream& err, bool window = false);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // Between two frames: runs commands until one needs a frame. True: run a frame and call
    // again. False: the script is over (at its end, at `quit` or at a failure).
    bool Tick();
    bool Over() const;
    // The exit status. A run that stops before the script is over (the game quit, the window
    // was closed) fails at the line it had reached.
    int Finish();
    // The failure message ("FILE:LINE: ..."), empty while nothing failed.
    const std::string& Failure() const;

private:
    struct State;
    std::unique_ptr<State> _s;
};

// Headless: plays the script on the fixed frame step until it is over or the game quits.
int RunScript(const Script& script, Engine::Runtime& runtime, std::ostream& err);

}  // namespace App
