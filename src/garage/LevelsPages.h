#pragma once
// The levels window's pages: a career longer than one page of tiles shows one page at a time,
// with a page label ("2/3") and buttons to the next and the previous page. Each time the window
// opens it turns to the page that holds the level in progress.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Menu {

class LevelsPages : public Engine::Component {
public:
    // Set by the scene.
    std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> _pages;  // the tiles of each page
    Engine::Ref<Engine::UiText> _pageText;
    Engine::Ref<Engine::SceneObject> _previous, _next;

    void NextPage() { ShowPage(_page + 1); }
    void PreviousPage() { ShowPage(_page - 1); }
    void ShowPage(int page);
    int Page() const { return _page; }

protected:
    void OnEnabled() override;

private:
    int _page = 0;
};

}  // namespace Ravelo::Menu
