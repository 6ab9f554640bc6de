#pragma once
// Playing a parsed script against a runtime between its frames: headless on the fixed step
// (RunScript), or from the window's per-frame hook (ScriptRun::Tick). The commands themselves
// are played by their handlers in the table of ScriptCommands.cpp.
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "ScriptParse.h"
#include "Steps.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace App {

// What a command's handler plays against.
class ScriptPlayer {
public:
    ScriptPlayer(const Script& script, Engine::Runtime& runtime, std::ostream& err, bool window);

    Engine::Runtime& runtime;
    // With a window, `screenshot` saves the last drawn frame; without one it is skipped.
    const bool window;

    Engine::Scene& Scene() { return *runtime.ActiveScene(); }
    // Reports "FILE:LINE: what" for the command being played; the run stops there.
    void Fail(const std::string& what);
    // "FILE:LINE: " of the command being played, for warnings.
    std::string Where() const;

    // What `remember NAME` saw of an object, for `expect same` and `expect changed`.
    struct Mark {
        Engine::Vec3 position{0};
        std::string text;
    };
    std::map<std::string, Mark> marks;

private:
    friend class ScriptRun;
    Steps<> Run();

    Script _script;
    std::ostream& _err;
    const ScriptCommand* _current = nullptr;
    std::string _failure;
};

// One play of a script. Failures are written to err as "FILE:LINE: expected ..., got ...".
class ScriptRun {
public:
    // The runtime has its first scene live. The log is captured from here on (for `expect log`);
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
