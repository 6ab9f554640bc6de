#pragma once
// A simple level chooser: shows the level object stored under the level key, or the last one
// when the key points past the list.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

class LevelLoader : public Engine::Component {
public:
    // Set by the scene, in level order.
    std::vector<Engine::Ref<Engine::SceneObject>> Levels;

protected:
    void OnStarted() override;
};

}  // namespace Ravelo::Game
