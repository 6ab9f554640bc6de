#include "ads/RewardCountdown.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Culture.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/WallClock.h"

namespace Ravelo::Ads {

namespace {
const std::string TimeKey(RewardCountdown::LastSavedTime);
const std::string CountdownKey(RewardCountdown::LastSavedCountdown);
const std::string UtcKey(State::LastSavedTimeUtc);
}  // namespace

void RewardCountdown::OnCreated() {
    _span = 0;
    _initialised = false;
    _oneSecond = Engine::TicksPerSecond;
    _waitTime = Engine::RealSeconds(1);
    _ready = false;
}

void RewardCountdown::OnStarted() {
    if (_automaticStart) UpdateCurrentTime();
}

void RewardCountdown::OnDestroyed() { SaveTime(); }

double RewardCountdown::GetTimeDelta() const {
    // The invariant form first: the culture's text reads as another date after a change of
    // language or region ("01/03/2027" is 3 January in one, 1 March in another).
    if (const auto utc = Engine::ParseIsoUtc(Engine::Prefs().ReadText(UtcKey)))
        return Engine::WallClock::UtcNow().Seconds() - utc->Seconds();
    const Engine::Culture& culture = Engine::Culture::Current();
    std::string nowText = State::LastSavedTime.Fallback();
    std::string saved = Engine::Prefs().ReadText(TimeKey, nowText);
    // A text this culture cannot read (the device's language or region changed since the save)
    // counts as no save at all.
    auto parsed = culture.ParseGeneral(saved);
    if (!parsed) parsed = culture.ParseGeneral(nowText);
    double savedAt = parsed ? parsed->Seconds() : Engine::WallClock::Now().WholeSeconds().Seconds();
    return Engine::WallClock::Now().Seconds() - savedAt;
}

std::int64_t RewardCountdown::GetSavedTimeSpan() const {
    std::int64_t n = Engine::Prefs().ReadInt(CountdownKey, FullDuration());
    return n * Engine::TicksPerSecond;
}

void RewardCountdown::UpdateCurrentTime() {
    _initialised = true;
    const std::int64_t full = std::max(FullDuration(), 0);
    double delta = GetTimeDelta();
    // A save further in the future than a whole countdown (a clock set far ahead then back, a
    // misread date) counts as just saved, rather than as years still to wait.
    if (!std::isfinite(delta) || -delta > static_cast<double>(full)) delta = 0;
    // The saved seconds, and what is left of them, stay within one countdown: an edited store or
    // a clock set back never makes it longer than its full length, nor wraps the saved int.
    const std::int64_t n = std::clamp<std::int64_t>(Engine::Prefs().ReadInt(CountdownKey, FullDuration()), 0, full);
    std::int64_t hours = n / 3600, minutes = n / 60 - (n / 3600) * 60, seconds = n % 60;
    const double remaining =
        std::min(static_cast<double>(hours * 3600 + minutes * 60 + seconds) - delta, static_cast<double>(full));
    if (remaining <= 0) {
        SetReady();
        return;
    }
    _span = static_cast<std::int64_t>(std::trunc(remaining)) * Engine::TicksPerSecond;
    StartCountdown();
}

void RewardCountdown::StartCountdown() {
    // One tick routine at a time, or the countdown would run at double speed.
    StopRoutines();
    StartRoutine(Tick());
}

Engine::Routine RewardCountdown::Tick() {
    auto wait = _waitTime;
    for (;;) {
        if (_span > 0) {
            // Taken off before the wait, so a span of 3 seconds shows 2, 1 and 0 for a second each
            // and is ready after three waits.
            _span -= _oneSecond;
            ShowSpan();
            co_await wait;
        } else {
            SetReady();
            co_return;
        }
    }
}

void RewardCountdown::ShowSpan() {
    auto* label = _countdownText.Get();
    if (!label) return;
    const Engine::Culture& culture = Engine::Culture::Current();
    auto text = Engine::FormatTimeSpan(_span, _countdownTimeFormat, culture);
    // A pattern the scene got wrong shows the standard form rather than nothing.
    label->text = text ? *text : *Engine::FormatTimeSpan(_span, "c", culture);
}

void RewardCountdown::SaveTime() {
    // A countdown destroyed before it started (a game quit in the garage's first frames) knows
    // nothing to save: saving its zero would overwrite the countdown saved before and make the
    // reward ready.
    if (!_initialised) return;
    Engine::Prefs().WriteText(TimeKey, State::LastSavedTime.Fallback());
    Engine::Prefs().WriteText(UtcKey, Engine::FormatIsoUtc(Engine::WallClock::UtcNow()));
    Engine::Prefs().WriteInt(CountdownKey, static_cast<std::int32_t>(_span / Engine::TicksPerSecond));
}

void RewardCountdown::ResetTime() {
    Engine::Prefs().Delete(CountdownKey);
    Engine::Prefs().Delete(TimeKey);
    Engine::Prefs().Delete(UtcKey);
}

void RewardCountdown::ResetCountdown() {
    ResetTime();
    _initialised = true;
    _ready = false;
    _span = static_cast<std::int64_t>(FullDuration()) * Engine::TicksPerSecond;
    StartCountdown();
}

// The event comes last: a listener that calls ResetCountdown clears _ready, and nothing here
// overwrites that afterwards.
void RewardCountdown::SetReady() {
    _ready = true;
    if (auto* label = _countdownText.Get()) label->text = _readyText;
    RewardReady.Invoke();
}

}  // namespace Ravelo::Ads
