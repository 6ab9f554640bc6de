#include "controls/LevelHud.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/FailedWindow.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelResult.h"
#include "state/PrefKeys.h"

namespace Ravelo::Controls {

namespace {
// Rounded up, so the clock reads 0:00 only when it has run out.
int WholeSecondsLeft(float seconds) { return static_cast<int>(std::ceil(Kit::ClockSpan(seconds))); }
}  // namespace

std::string LevelHud::LevelText(int levelIndex) {
    return "Level " + std::to_string(Engine::SaturatingAdd(levelIndex, 1));
}

std::string LevelHud::TouchesText(int touches, int allowed) {
    return "Touches " + std::to_string(touches) + "/" + std::to_string(allowed);
}

std::string LevelHud::TimeLeftText(float seconds) { return Kit::ClockText(seconds); }

void LevelHud::OnStarted() {
    if (auto* label = levelLabel.Get()) label->text = title.empty() ? LevelText(Kit::Play().Level()) : title;
    // The level set-up showed the level when the scene's objects were created.
    _level = GetScene().FindFirst<Kit::ParkingLevel>();
}

void LevelHud::OnFrame() {
    auto* level = _level.Get();
    if (!level) return;
    if (level->State() != Kit::ParkingLevel::Outcome::Driving)
        if (auto* timer = clock.Get()) timer->Stop();
    // The way the bay wants the car is said for the attempt's first seconds, and again while the
    // car stands in it the wrong way round.
    if (auto* hint = facingHint.Get()) {
        const bool driving = level->State() == Kit::ParkingLevel::Outcome::Driving;
        const bool opening = level->seconds - level->TimeLeft() < WayShownSeconds;
        hint->text = driving && (level->StandsFacingWrong() || opening) ? level->WayWanted() : "";
    }
    // The labels change a few times a second at most; rewrite them only then.
    if (level->Touches() != _shownTouches) {
        if (_shownTouches >= 0 && level->Touches() > _shownTouches) {
            if (_flash <= 0)
                if (auto* label = touchesLabel.Get()) _touchesColor = label->color;
            _flash = TouchFlashSeconds;
        }
        _shownTouches = level->Touches();
        if (auto* label = touchesLabel.Get()) label->text = TouchesText(_shownTouches, level->maxTouches);
    }
    if (_flash > 0) {
        _flash -= Engine::Time::Delta();
        if (auto* label = touchesLabel.Get()) {
            // Red, fading back to the label's own colour.
            const float k = std::clamp(_flash / TouchFlashSeconds, 0.f, 1.f);
            const Engine::Color& from = _touchesColor;
            label->color = {from.r + (Engine::Red.r - from.r) * k, from.g + (Engine::Red.g - from.g) * k,
                            from.b + (Engine::Red.b - from.b) * k, from.a};
        }
    }
    const int seconds = WholeSecondsLeft(level->TimeLeft());
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        if (auto* label = timeLeftLabel.Get()) label->text = TimeLeftText(level->TimeLeft());
    }
}

}  // namespace Ravelo::Controls
