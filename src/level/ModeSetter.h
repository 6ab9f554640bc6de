#pragma once
// Shows the objects of the play mode stored under the mode key (career or free drive) and hides
// the others, when the play scene's objects are created. Objects it hides before they are created
// never run, which is how the career's level set-up stays out of free drive.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "state/PrefKeys.h"

namespace Ravelo::Game {

class ModeSetter : public Engine::Component {
public:
    using Assets = std::vector<Engine::Ref<Engine::SceneObject>>;

    // Set by the scene.
    Assets _levelsAssets;
    Assets _freemodeAssets;
    std::string _modePrefName{State::CurrentScene.name};
    std::string _defaultMode{State::CurrentScene.fallback};

protected:
    void OnCreated() override;

private:
    void SetMode();
    static void EnableMode(const Assets& objects);
    static void DisableMode(const Assets& objects);

    // Indexed by the mode's value: free drive first, so it is also the fallback; the career second.
    std::vector<Assets> _allAssets;
};

}  // namespace Ravelo::Game
