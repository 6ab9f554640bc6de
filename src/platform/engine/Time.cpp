#include "platform/engine/Time.h"

#include "platform/engine/Routine.h"

namespace Engine {

void Time::BeginFrame(double realDelta, double gameDelta) {
    ++_frame;
    _realDelta = static_cast<float>(realDelta);
    _delta = static_cast<float>(gameDelta);
    _realNow += realDelta;
    _now += gameDelta;
}

void Time::Reset() {
    _now = _realNow = 0;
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
