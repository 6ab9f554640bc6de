#pragma once
// Moves the career to the next level. It only writes the level key; the scene's own action
// reloads the play scene.
#include "platform/engine/Component.h"

namespace Ravelo::Game {

class NextLevelButton : public Engine::Component {
public:
    // Reads the level with 1 as its default, unlike every other reader: with no level stored
    // the next one is 2.
    void IncreaseLevelIndex();
};

}  // namespace Ravelo::Game
