/*
 * Presents the figures of a finished level and brings the earned stars in one by one. The routine
 * Reveal decides when a star appears, while OnFrame grows the stars already in; the two work
 * together through _shown, _earned and _grown. Raising _generation retires a routine that is still
 * waiting.
 */
#include "platform/kit/FinishWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Kit {

float ClockSpan(float seconds) {
    if (!(seconds > 0)) return 0;  // NaN too
    return seconds < MaxClockSeconds ? seconds : MaxClockSeconds;
}

std::string ClockText(float seconds) {
    // Rounded up: a clock that counts down reads 0:00 only once it has run out. The HUD's clock
    // uses this rule too, so the two agree at the finish.
    const int whole = static_cast<int>(std::ceil(ClockSpan(seconds)));
    // 59.2 rounds up to 60 and reads 1:00. ClockSpan bounds the value before the cast, so even an
    // infinite reading fits an int and gives 99:59.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
    return buf;
}

void FinishWindow::Present(int starCount, int touches, float secondsLeft, int reward) {
    // The full-size rects are taken once, before the first Grow changes them. Taken again later,
    // they could record a star that was still small.
    if (!_haveSizes) {
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (auto* rect = stars[i] ? stars[i]->Owner().Get<Engine::UiRect>() : nullptr) _sizes[i] = rect->rect;
        _haveSizes = true;
    }
    _earned = std::clamp(starCount, 0, static_cast<int>(stars.size()));
    _shown = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->sprite = "star-empty";
        Grow(static_cast<int>(i), 1);
    }
    if (timeLabel) timeLabel->text = "Time left " + ClockText(secondsLeft);
    if (touchesLabel) touchesLabel->text = "Touches " + std::to_string(touches);
    if (rewardLabel) rewardLabel->text = "+$" + std::to_string(reward);
    Owner().Show();
    // The routine keeps the raised number; one from an earlier presentation finds a different
    // number when it wakes and ends.
    StartRoutine(Reveal(++_generation));
}

bool FinishWindow::Revealing() const {
    if (_shown < _earned) return true;
    for (int i = 0; i < _shown; ++i)
        if (_grown[static_cast<std::size_t>(i)] < 1) return true;
    return false;
}

void FinishWindow::SkipReveal() {
    // ShowStar sets a star's growth back to 0, so the last loop must run after it to bring all
    // earned stars to full size.
    ++_generation;
    while (_shown < _earned) ShowStar(_shown++);
    for (int i = 0; i < _earned; ++i) Grow(i, 1);
}

Engine::Routine FinishWindow::Reveal(int generation) {
    for (int i = 0; i < _earned; ++i) {
        co_await Engine::RealSeconds(StarGapSeconds);
        // A skip during the wait has already shown all earned stars. Without this check ShowStar
        // would be called with an index past them.
        if (generation != _generation) co_return;
        ShowStar(_shown++);
        Engine::AudioSource::PlayOnceAt("star", Engine::Vec3(0));
    }
}

void FinishWindow::ShowStar(int i) {
    if (auto* star = stars[static_cast<std::size_t>(i)].Get()) star->sprite = "star";
    Grow(i, 0);
}

void FinishWindow::Grow(int i, float grown) {
    const auto at = static_cast<std::size_t>(i);
    _grown[at] = grown;
    auto* rect = stars[at] ? stars[at]->Owner().Get<Engine::UiRect>() : nullptr;
    if (!rect) return;
    // From a fifth of its size, a little beyond it, then settling: a pop.
    const float k = grown >= 1 ? 1 : 0.2f + 0.8f * grown + 0.25f * std::sin(3.1415927f * grown);
    const Engine::Rect full = _sizes[at];
    // The rect is scaled about its centre. Halfway through the growth k is 0.2 + 0.4 + 0.25 =
    // 0.85, so a star 80 wide is drawn 68 wide and starts 6 further right.
    rect->rect = {full.x + full.w * (1 - k) / 2, full.y + full.h * (1 - k) / 2, full.w * k, full.h * k};
}

void FinishWindow::OnFrame() {
    if (!Revealing()) return;
    if (Engine::Input::AnyKeyPressed() || Engine::Input::ButtonWentDown()) {
        SkipReveal();
        return;
    }
    for (int i = 0; i < _shown; ++i)
        if (_grown[static_cast<std::size_t>(i)] < 1)
            Grow(i, std::min(1.f, _grown[static_cast<std::size_t>(i)] + Engine::Time::RealDelta() / StarGrowSeconds));
}

}  // namespace Kit
