#pragma once
// The end of the career: after the last level is parked, the finish window's "Next" opens the
// "Career complete" window (the total of stars and the ten best times) in place of dropping the
// player into level 1; its button goes back to the garage. "LevelID" still moves on by one, so
// the next play of the career starts again from the first level.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Game {

class CareerComplete : public Engine::Component {
public:
    static constexpr int Levels = 10;

    // Set by the scene.
    Engine::Ref<Engine::SceneObject> _window;        // hidden until Present
    Engine::Ref<Engine::SceneObject> _kitNext;       // the finish window's own "Next"
    Engine::Ref<Engine::SceneObject> _lastNext;      // the "Next" shown in its place on the last level
    Engine::Ref<Engine::UiText> _starsText;
    std::vector<Engine::Ref<Engine::UiText>> _timeTexts;  // one per level

    static std::string StarsText(int stars);
    static std::string TimeText(int level);  // "Level 3   1:05", or "Level 3   -" when not completed

    void Present();
    // Moves "LevelID" on by one, as the finish window's "Next" does; the scene then loads the garage.
    void Leave();

protected:
    void OnStarted() override;
};

}  // namespace Ravelo::Game
