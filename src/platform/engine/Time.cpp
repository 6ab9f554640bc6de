#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Routine.h"

namespace Engine {

namespace {
// A clock's advance: NaN, infinite or backwards is none (a clock never runs back or jumps to
// the end of time), and the float share holds any finite one.
double Advance(double delta) { return std::isfinite(delta) && delta > 0 ? delta : 0; }
float Share(double delta) { return static_cast<float>(std::min(delta, double(std::numeric_limits<float>::max()))); }
}  // namespace

void Time::BeginFrame(double realDelta, double gameDelta) {
    ++_frame;
    realDelta = Advance(realDelta);
    gameDelta = Advance(gameDelta);
    _realDelta = Share(realDelta);
    _delta = Share(gameDelta);
    _advance = gameDelta;
    _realNow += realDelta;
    _now += gameDelta;
}

void Time::Reset() {
    _now = _realNow = _advance = 0;
    _delta = _realDelta = 0;
    _scale = 1;
    _frame = 0;
    _stage = 0;
}

namespace detail {
double GameNow() { return Time::Now(); }
double RealNow() { return Time::RealNow(); }
}  // namespace detail

}  // namespace Engine
