#include "level/FailedLevelStatsPopUp.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kit/FailedWindow.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelResult.h"
#include "state/PrefKeys.h"

namespace Ravelo::Game {

namespace {

// A decimal int with optional surrounding blanks and sign; nothing for any other text.
std::optional<int> ParseDecimal(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "3/4" stops after the 3 and gives nothing, as does a number
    // too large for an int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void Paint(Engine::UiText* label) {
    if (label) label->color = Engine::Red;
}

}  // namespace

void FailedLevelStatsPopUp::OnStarted() {
    auto touches = _touchText ? ParseDecimal(_touchText->text) : std::nullopt;
    if (!touches) return;  // not a count: the window stays as the scene made it
    _collisions = *touches;
    if (auto* kit = Owner().Get<Kit::FailedWindow>()) _cause = kit->Cause();
    SetTime();
    SetTouch();
}

// A car that stood in its bay the wrong way round ran out of time too.
bool FailedLevelStatsPopUp::ClockRanOut() const {
    return _cause ? *_cause == Kit::FailCause::Clock || *_cause == Kit::FailCause::Facing
                  : _collisions < TouchesThatFail;
}

bool FailedLevelStatsPopUp::TouchesFailed() const {
    return _cause ? *_cause == Kit::FailCause::Touches : _collisions >= TouchesThatFail;
}

void FailedLevelStatsPopUp::SetTime() {
    if (!ClockRanOut()) return ShowBestTime();
    for (auto& label : _timeRelatedText) Paint(label.Get());
    if (auto* frame = _timeFrame.Get()) frame->color = Engine::Red;
    if (auto* time = _timeText.Get()) time->text = ClockRanOutText;
    if (auto* caption = _timeCaption.Get()) caption->text = TimeLeftCaption;
}

// The record is the most time ever left on this level's clock, in the clock's own "m:ss".
void FailedLevelStatsPopUp::ShowBestTime() {
    if (auto* caption = _timeCaption.Get()) caption->text = BestTimeCaption;
    const Kit::PlayKeys& keys = Kit::Play();
    const int level = keys.Level();
    const float minutes = Kit::UsableMinutes(Engine::Prefs().ReadFloat(keys.Minutes(level)));
    const float seconds = Kit::UsableSeconds(Engine::Prefs().ReadFloat(keys.Seconds(level)));
    if (auto* time = _timeText.Get()) time->text = Kit::ClockText(minutes * 60 + seconds);
}

void FailedLevelStatsPopUp::SetTouch() {
    if (!TouchesFailed()) return;
    for (auto& label : _touchRelatedText) Paint(label.Get());
    if (auto* frame = _touchFrame.Get()) frame->color = Engine::Red;
}

}  // namespace Ravelo::Game
