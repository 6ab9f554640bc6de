#pragma once
// Creates the player's chosen car at the spawn point when it starts. In the career the level
// set-up gives it the level's spawn point when the scene's objects are created, before any start.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "state/PrefKeys.h"

namespace Ravelo::Game {

class InstantiateCar : public Engine::Component {
public:
    static constexpr const char* DefaultCarFolder = "Prefabs/Cars";
    static constexpr std::string_view CarIndexKey = State::CarIndex.name;

    // Set by the scene.
    std::string _carPrefabsFolderPath = DefaultCarFolder;
    // Set by the scene, or by the level set-up in the career.
    Engine::Ref<Engine::Transform> spawnTransform;

protected:
    void OnStarted() override;
};

}  // namespace Ravelo::Game
