#pragma once
// The level's elapsed-time display: minutes, seconds and hundredths of game time since it
// started, so it stands still while the game is paused.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Controls {

class Timer : public Engine::Component {
public:
    Engine::Ref<Engine::UiText> timerLabel;
    float timecount = 0;   // seconds since start
    float starttime = 0;   // game time at start, seconds
    int minutes = 0;
    int seconds = 0;       // 0..59
    int fraction = 0;      // hundredths, 0..99

    // "mm : ss : hh", each part at least two digits.
    static std::string Format(int minutes, int seconds, int fraction);
    // A pause: the clock stands still while held and goes on from there when let go.
    void Hold(bool on);
    // The end of the attempt: the clock stands at its last reading for good, a pause let go
    // included.
    void Stop() { _stopped = true; }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    bool _held = false;
    bool _stopped = false;
    double _heldAt = 0;  // game time the hold began, seconds
};

}  // namespace Ravelo::Controls
