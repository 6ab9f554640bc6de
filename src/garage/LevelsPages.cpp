#include "garage/LevelsPages.h"

#include <algorithm>
#include <string>

#include "state/PrefKeys.h"

namespace Ravelo::Menu {

void LevelsPages::OnEnabled() {
    int done = 0;
    while (State::Exists(State::Completed, done)) ++done;
    // The level in progress is the one after the completed run from level 1.
    int page = 0;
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
    if (auto* t = _pageText.Get()) t->text = std::to_string(_page + 1) + "/" + std::to_string(pages);
    if (auto* b = _previous.Get()) {
        if (_page > 0) b->Show();
        else b->Hide();
    }
    if (auto* b = _next.Get()) {
        if (_page + 1 < pages) b->Show();
        else b->Hide();
    }
}

}  // namespace Ravelo::Menu
