#include "level/LevelLoader.h"

#include "state/PrefKeys.h"

namespace Ravelo::Game {

void LevelLoader::OnStarted() {
    for (auto& level : Levels)
        if (auto* l = level.Get()) l->Hide();
    if (Levels.empty()) return;
    int id = State::Read(State::LevelID);
    // A negative level counts as past the list, like any other level the list lacks.
    auto index = id >= 0 && id < static_cast<int>(Levels.size()) ? static_cast<std::size_t>(id) : Levels.size() - 1;
    if (auto* l = Levels[index].Get()) l->Show();
}

}  // namespace Ravelo::Game
