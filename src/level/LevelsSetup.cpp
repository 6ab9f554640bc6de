#include "level/LevelsSetup.h"

#include "platform/engine/SceneObject.h"
#include "state/PrefKeys.h"

namespace Ravelo::Game {

int LevelsSetup::GetCurrentLVL() { return State::Read(State::LevelID); }

void LevelsSetup::SetMode() {
    int i = 0;
    for (Engine::Transform* level : GetTransform().Children()) {
        // The next-level action moves the key to 10 after the last level.
        if (GetCurrentLVL() >= MaxLevels) State::Write(State::LevelID, 0);
        int id = GetCurrentLVL();
        if (i < MaxLevels && i == id) {
            level->Owner().Show();
            if (auto* spawner = _instantiateCarScript.Get(); spawner && level->ChildCount() > 0)
                spawner->spawnTransform = &level->Child(0);
        }
        ++i;
    }
}

}  // namespace Ravelo::Game
