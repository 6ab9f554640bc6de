/*
 * Builds countdowns as routines that a calling component runs, and delayed actions that report
 * through a state shared with the returned task.
 */
#include "ads/CountDown.h"

#include "platform/engine/Runtime.h"

namespace Ravelo::Ads {

Engine::Routine CountDown::CountdownTimer(int seconds, Progress progress, Finished finished) {
    // A copy of the wait, so the routine reads nothing of this object once it runs.
    auto wait = _waitOneSecondRealtime;
    // The lambda captures nothing and takes all it needs as parameters: a coroutine keeps those in
    // its own frame, while captures would die with this temporary lambda. With 3 seconds, progress
    // gets 2, 1, 0.
    return [](int left, auto wait, Progress progress, Finished finished) -> Engine::Routine {
        while (left > 0) {
            co_await wait;
            --left;
            if (progress) progress(left);
        }
        if (finished) finished();
    }(seconds, wait, std::move(progress), std::move(finished));
}

void CountDown::StartCountdown(Engine::Component& caller, int seconds, Progress progress, Finished finished) {
    caller.StartRoutine(CountdownTimer(seconds, std::move(progress), std::move(finished)));
}

DelayTask CountDown::DoAfterDelay(double seconds, std::function<void()> action) {
    DelayTask task;
    // Holds the state by shared pointer, so the caller may drop the task before the action runs.
    auto run = [state = task._state, action = std::move(action)] {
        try {
            if (action) action();
        } catch (...) {
            state->faulted = true;
        }
        // Set after a throw as well, so a faulted task also counts as completed.
        state->completed = true;
    };
    if (seconds <= 0) run();
    else Engine::Runtime::Get().MainThread().PostAfterReal(seconds, std::move(run));
    return task;
}

}  // namespace Ravelo::Ads
