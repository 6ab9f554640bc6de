/*
 * Finds the page of the level in progress from the stored completion keys, then shows that page's
 * tiles and hides the others.
 */
#include "garage/LevelsPages.h"

#include <algorithm>
#include <string>

#include "flow/PageControls.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

void LevelsPages::OnEnabled() {
    int done = 0;
    while (State::Exists(State::Completed, done)) ++done;
    // The level in progress is the one after the completed run from level 1.
    int page = 0;
    // first is the 0-based index of page p's first level: with two pages of 10 tiles, 10 levels
    // done pick page 1, and 20 done stay there.
    for (int p = 0, first = 0; p < static_cast<int>(_pages.size()); first += static_cast<int>(_pages[p].size()), ++p)
        if (done >= first) page = p;
    ShowPage(page);
}

void LevelsPages::ShowPage(int page) {
    const int pages = static_cast<int>(_pages.size());
    if (pages == 0) return;
    _page = std::clamp(page, 0, pages - 1);
    for (int p = 0; p < pages; ++p)
        for (auto& tile : _pages[static_cast<std::size_t>(p)])
            if (auto* o = tile.Get()) {
                if (p == _page) o->Show();
                else o->Hide();
            }
    ShowPageControls(_pageText, _previous, _next, _page, pages);
}

}  // namespace Ravelo::Menu
