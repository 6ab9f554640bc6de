/*
 * Builds an end-of-career summary from stored results. On start it chooses which of two "Next"
 * buttons to offer. Present writes the totals and times into the labels before showing the window,
 * then ShowPage shows one page of those labels, so turning pages reads nothing from the store
 * again.
 */
#include "level/CareerComplete.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flow/PageControls.h"
#include "state/PrefKeys.h"

namespace Ravelo::Game {

std::string CareerComplete::StarsText(int stars, int levels) {
    return "Stars " + std::to_string(stars) + "/" + std::to_string(3 * levels);
}

std::string CareerComplete::TimeText(int level) {
    char text[48];
    if (State::Read(State::Completed, level) != 1) {
        std::snprintf(text, sizeof text, "Level %d   -", level + 1);
        return text;
    }
    const float minutes = State::Read(State::Minutes, level), seconds = State::Read(State::Seconds, level);
    // Rounding up comes before the split, so 59.2 seconds becomes 60 and reads 1:00, not 0:60. A
    // negative or NaN total becomes zero.
    const int whole = static_cast<int>(std::ceil(std::fmax(0.f, minutes * 60 + seconds)));
    std::snprintf(text, sizeof text, "Level %d   %d:%02d", level + 1, whole / 60, whole % 60);
    return text;
}

void CareerComplete::OnStarted() {
    const bool last = State::Read(State::LevelID) == _levelCount - 1;
    if (auto* next = _kitNext.Get(); next && last) next->Hide();
    if (auto* own = _lastNext.Get()) {
        if (last) own->Show();
        else own->Hide();
    }
}

void CareerComplete::Present() {
    int stars = 0;
    for (int level = 0; level < _levelCount; ++level) stars += State::Read(State::Star, level);
    if (auto* label = _starsText.Get()) label->text = StarsText(stars, _levelCount);
    for (int level = 0; level < static_cast<int>(_timeTexts.size()); ++level)
        if (auto* label = _timeTexts[level].Get()) label->text = TimeText(level);
    if (auto* w = _window.Get()) w->Show();
    ShowPage(0);
}

void CareerComplete::ShowPage(int page) {
    const int lines = static_cast<int>(_timeTexts.size());
    // Rounds up, so 25 lines need 3 pages. No lines still make one page, which keeps the clamp's
    // range valid and stops page turns at both ends.
    const int pages = std::max(1, (lines + LinesPerPage - 1) / LinesPerPage);
    _page = std::clamp(page, 0, pages - 1);
    for (int i = 0; i < lines; ++i)
        if (auto* label = _timeTexts[static_cast<std::size_t>(i)].Get()) {
            if (i / LinesPerPage == _page) label->Owner().Show();
            else label->Owner().Hide();
        }
    ShowPageControls(_pageText, _previous, _next, _page, pages);
}

void CareerComplete::Leave() { State::Write(State::LevelID, State::Read(State::LevelID) + 1); }

}  // namespace Ravelo::Game
