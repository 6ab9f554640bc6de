#include "controls/Timer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/engine/Time.h"

namespace Ravelo::Controls {

namespace {
// The clocks are sums of float frame steps: 61.5 s can come out a hair under 61.5. Counting in
// whole hundredths with a margin of a thousandth of one keeps every shown digit exact.
constexpr double HundredthsMargin = 1e-3;
}  // namespace

std::string Timer::Format(int minutes, int seconds, int fraction) {
    // Written every frame: two digits each by hand, the formatter costing more than the rest of
    // the timer's frame.
    auto twoDigits = [](int v) { return v >= 0 && v < 100; };
    if (twoDigits(minutes) && twoDigits(seconds) && twoDigits(fraction)) {
        std::string text = "00 : 00 : 00";
        for (auto [v, at] : {std::pair{minutes, 0}, std::pair{seconds, 5}, std::pair{fraction, 10}}) {
            text[static_cast<std::size_t>(at)] = static_cast<char>('0' + v / 10);
            text[static_cast<std::size_t>(at) + 1] = static_cast<char>('0' + v % 10);
        }
        return text;
    }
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
