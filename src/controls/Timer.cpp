#include "controls/Timer.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Time.h"

namespace Ravelo::Controls {

namespace {
// The clocks are sums of float frame steps: 61.5 s can come out a hair under 61.5. Counting in
// whole hundredths with a margin of a thousandth of one keeps every shown digit exact.
constexpr double HundredthsMargin = 1e-3;
}  // namespace

std::string Timer::Format(int minutes, int seconds, int fraction) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d : %02d : %02d", minutes, seconds, fraction);
    return text;
}

void Timer::OnStarted() { starttime = static_cast<float>(Engine::Time::Now()); }

void Timer::Hold(bool on) {
    if (on == _held) return;
    _held = on;
    if (on) _heldAt = Engine::Time::Now();
    else starttime += static_cast<float>(Engine::Time::Now() - _heldAt);
}

void Timer::OnFrame() {
    if (_held || _stopped) return;
    double elapsed = Engine::Time::Now() - starttime;
    timecount = static_cast<float>(elapsed);
    auto hundredths = static_cast<long long>(std::floor(elapsed * 100 + HundredthsMargin));
    minutes = static_cast<int>(hundredths / 6000);
    seconds = static_cast<int>(hundredths / 100 % 60);
    fraction = static_cast<int>(hundredths % 100);
    if (auto* label = timerLabel.Get()) label->text = Format(minutes, seconds, fraction);
}

}  // namespace Ravelo::Controls
