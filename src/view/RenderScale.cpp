#include "view/RenderScale.h"

#include <algorithm>

namespace View {

RenderScale::RenderScale(float fixed, double budget)
    : _fixed(std::clamp(fixed, 0.f, 1.f)), _budget(budget > 0 ? budget : 1.0 / 60) {
    _frames.reserve(Window);
}

void RenderScale::Frame(double seconds) {
    if (!Follows()) return;
    if (_skip > 0) {
        --_skip;
        return;
    }
    _frames.push_back(seconds);
    if (int(_frames.size()) < Window) return;
    auto middle = _frames.begin() + Window / 2;
    std::nth_element(_frames.begin(), middle, _frames.end());
    const double typical = *middle;
    _frames.clear();
    const double before = _before;
    _before = 0;
    if (_trying) {
        _trying = false;
        if (typical > _budget * Over) {
            // The larger size does not fit after all: back, and a longer wait before the next try.
            ++_step;
            _wait = std::min(2 * _wait, MaxWait);
            return;
        }
        _wait = Hold;
    }
    _calm = typical < _budget * Calm ? _calm + 1 : 0;
    if (before > 0 && typical > before * Gain) {
        // Smaller did not help: back up, and no smaller for a while.
        _floor = --_step;
        _held = Hold;
        return;
    }
    if (typical > _budget * Over && _step < _floor) {
        ++_step;
        _before = typical;
    } else if (_step > 0 && (typical < _budget * Under || _calm >= _wait)) {
        _trying = typical >= _budget * Under;
        --_step;
        _calm = 0;
    }
    if (_held > 0 && --_held == 0) _floor = StepCount - 1;
}

void RenderScale::Restart() {
    _frames.clear();
    _skip = Settle;
    _floor = StepCount - 1;
    _held = 0;
    _before = 0;
    _calm = 0;
    _wait = Hold;
    _trying = false;
}

}  // namespace View
