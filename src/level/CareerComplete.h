#pragma once
// The end of the career: after the last level is parked, the finish window's "Next" opens the
// "Career complete" window (the total of stars and the best time of each level, ten lines a page)
// in place of dropping the player into level 1; its button goes back to the garage. "LevelID"
// still moves on by one, so the next play of the career starts again from the first level.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Game {

class CareerComplete : public Engine::Component {
public:
    static constexpr int LinesPerPage = 10;

    // Set by the scene.
    int _levelCount = 0;                             // the career's length
    Engine::Ref<Engine::SceneObject> _window;        // hidden until Present
    Engine::Ref<Engine::SceneObject> _kitNext;       // the finish window's own "Next"
    Engine::Ref<Engine::SceneObject> _lastNext;      // the "Next" shown in its place on the last level
    Engine::Ref<Engine::UiText> _starsText;
    std::vector<Engine::Ref<Engine::UiText>> _timeTexts;  // one per level
    Engine::Ref<Engine::UiText> _pageText;                // "2/3", when there are pages
    Engine::Ref<Engine::SceneObject> _previous, _next;    // the page buttons, when there are pages

    static std::string StarsText(int stars, int levels);
    static std::string TimeText(int level);  // "Level 3   1:05", or "Level 3   -" when not completed

    void Present();
    void NextPage() { ShowPage(_page + 1); }
    void PreviousPage() { ShowPage(_page - 1); }
    void ShowPage(int page);
    // Moves "LevelID" on by one, as the finish window's "Next" does; the scene then loads the garage.
    void Leave();

protected:
    void OnStarted() override;

private:
    int _page = 0;
};

}  // namespace Ravelo::Game
