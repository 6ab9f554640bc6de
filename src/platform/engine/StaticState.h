#pragma once
// The static state of a run in one place: what outlives scenes in the engine (the clocks, input,
// the pressed button, the platform's record, the log's sinks, the game's random source, the store
// and audio output in use, every channel's handlers) and the static fields of game code that
// register here. Tests reset it all between cases, so a case leaves nothing to the next.
#include <functional>

namespace Engine {

class StaticState {
public:
    // Registers how a static field outside the engine goes back to its value at start. Returns
    // true, for a namespace-scope initialiser: `const bool reg = StaticState::OnReset(...);`.
    static bool OnReset(std::function<void()> reset);
    // Everything back as at start: the registered fields, then the engine's own. The app's
    // settings (Engine::Application()) stay.
    static void Reset();
    // What a run of the game starts from, back as at start: the registered fields, the channels'
    // handlers, the clocks, input, UI and platform records and the game's random source. What
    // lies outside the run stays: the player's settings, the log's sinks, the store and audio
    // output in use (a replay played again from its start in the window that shows it).
    static void ResetRun();
};

}  // namespace Engine
