/*
 * Plays a parsed script as a coroutine that advances between the runtime's frames. A Tick resumes
 * it until a handler waits for a frame or the play ends, and the caller runs that frame before the
 * next Tick. Finish turns the recorded failure text into the exit status.
 */
#include "ScriptPlay.h"

#include <optional>
#include <ostream>

#include "ScriptCommands.h"
#include "Steps.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"

namespace App {

ScriptPlayer::ScriptPlayer(const Script& script, Engine::Runtime& r, std::ostream& err, bool w)
    : runtime(r), window(w), _script(script), _err(err) {}

void ScriptPlayer::Fail(const std::string& what) {
    _failure = Where() + what;
    _err << _failure << '\n';
}

std::string ScriptPlayer::Where() const {
    return _script.file + ":" + std::to_string(_current ? _current->line : 0) + ": ";
}

Steps<> ScriptPlayer::Run() {
    for (const auto& c : _script.commands) {
        _current = &c;
        // False ends the play without being a failure in itself: the exit status depends on
        // whether Fail left a message.
        if (!co_await c.entry->handler(*this, c)) co_return;
    }
}

struct ScriptRun::State {
    State(const Script& s, Engine::Runtime& r, std::ostream& e, bool w) : player(s, r, e, w) {}
    ScriptPlayer player;
    // Declared after player so that it is destroyed first: the suspended coroutine refers to
    // player.
    std::optional<StepsRun<>> play;
    bool over = false;
};

ScriptRun::ScriptRun(const Script& script, Engine::Runtime& runtime, std::ostream& err, bool window)
    : _s(std::make_unique<State>(script, runtime, err, window)) {
    Engine::Log::StartCapture();
    // Run starts suspended, so no command plays before the first Tick.
    _s->play.emplace(_s->player.Run());
}

ScriptRun::~ScriptRun() = default;

bool ScriptRun::Tick() {
    if (_s->over) return false;
    if (!_s->play->Step()) _s->over = true;
    return !_s->over;
}

bool ScriptRun::Over() const { return _s->over; }

int ScriptRun::Finish() {
    if (!_s->over) {
        _s->player.Fail("the run ended here (the game quit or the window closed)");
        _s->over = true;
    }
    return _s->player._failure.empty() ? ScriptPassed : ScriptFailed;
}

const std::string& ScriptRun::Failure() const { return _s->player._failure; }

int RunScript(const Script& script, Engine::Runtime& runtime, std::ostream& err) {
    ScriptRun run(script, runtime, err);
    while (run.Tick()) {
        runtime.Step();
        // Quitting during the last awaited frame still fails the run, as no Tick follows to let
        // the coroutine return.
        if (Engine::Platform::QuitRequested()) break;
    }
    return run.Finish();
}

}  // namespace App
