#include "level/LevelsSetup.h"

#include "platform/engine/SceneObject.h"
#include "platform/kit/LevelResult.h"
#include "state/PrefKeys.h"

namespace Ravelo::Game {

int LevelsSetup::GetCurrentLVL() { return Kit::Play().Level(); }

void LevelsSetup::SetMode() {
    const auto& levels = GetTransform().Children();
    if (levels.empty()) return;
    // The next-level action moves the key one past the last level.
    const int count = _levelCount > 0 ? _levelCount : static_cast<int>(levels.size());
    if (GetCurrentLVL() >= count) Engine::Prefs().WriteInt(Kit::Play().level, 0);
    const int id = GetCurrentLVL();
    // A negative key, or one past the container's levels, shows none.
    if (id < 0 || id >= static_cast<int>(levels.size())) return;
    Engine::Transform& level = *levels[static_cast<std::size_t>(id)];
    level.Owner().Show();
    if (auto* spawner = _instantiateCarScript.Get(); spawner && level.ChildCount() > 0)
        spawner->spawnTransform = &level.Child(0);
}

}  // namespace Ravelo::Game
