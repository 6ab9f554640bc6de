/*
 * Loads the templates of a folder, keeps those that carry a vehicle controller, and instantiates
 * the one at the stored index with the spawn point's position and rotation. The index counts
 * within the filtered list in load order, so adding, removing or reordering cars in the folder can
 * change which car a stored index means.
 */
#include "level/InstantiateCar.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Game {

void InstantiateCar::OnStarted() {
    std::vector<Engine::TemplatePtr> cars;
    for (auto& t : Engine::ResourceFolders::Load(_carPrefabsFolderPath))
        if (t->Carries<Kit::VehicleController>()) cars.push_back(t);

    int index = State::Read(State::CarIndex);
    auto* spawn = spawnTransform.Get();
    // Besides skipping the spawn when there is nothing to place or nowhere to place it, this
    // guarantees that entry 0 exists for the fallback below.
    if (cars.empty() || !spawn) return;
    // A scene without a car cannot be played; car 0 is the one every player owns.
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        Engine::Log::Warning("car index " + std::to_string(index) + " is not among the " +
                             std::to_string(cars.size()) + " cars of " + _carPrefabsFolderPath +
                             "; spawning car 0");
        index = 0;
    }
    GetScene().Instantiate(*cars[static_cast<std::size_t>(index)], spawn->Position(), spawn->Rotation());
}

}  // namespace Ravelo::Game
