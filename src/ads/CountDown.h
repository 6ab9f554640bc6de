#pragma once
// One-second countdowns on the real clock (not slowed or stopped by the time scale), run as timed
// routines of a component, and a delayed action on the main thread.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Ravelo::Ads {

// What DoAfterDelay hands back: whether the action has run, and whether it threw.
class DelayTask {
public:
    bool IsCompleted() const { return _state->completed; }
    bool IsFaulted() const { return _state->faulted; }

private:
    friend class CountDown;
    struct State {
        bool completed = false, faulted = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

class CountDown {
public:
    using Progress = std::function<void(int secondsLeft)>;
    using Finished = std::function<void()>;

    // The routine: every real second one second less, reported to progress (seconds - 1 down to
    // 0), then finished. With seconds <= 0 it finishes at once, with no wait and no report.
    // Either callback may be empty.
    Engine::Routine CountdownTimer(int seconds, Progress progress, Finished finished);
    void StartCountdown(Engine::Component& caller, int seconds, Progress progress, Finished finished);

    // Returns at once; the action runs on the main thread in the first frame after the delay
    // (real seconds) has passed, or inside the call for a delay of zero or less. An exception
    // from the action faults the task and goes no further.
    DelayTask DoAfterDelay(double seconds, std::function<void()> action);

private:
    decltype(Engine::RealSeconds(1)) _waitOneSecondRealtime = Engine::RealSeconds(1);
};

}  // namespace Ravelo::Ads
