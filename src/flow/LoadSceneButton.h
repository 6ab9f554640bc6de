#pragma once
// A button's target that loads a scene by name at once: no transition, no advert, no
// preference write.
#include <string>

#include "platform/engine/Component.h"

namespace Ravelo::Scenes {

class LoadSceneButton : public Engine::Component {
public:
    void Load();

    void SetSceneName(std::string name) { _sceneName = std::move(name); }

private:
    std::string _sceneName = "Scene2";
};

}  // namespace Ravelo::Scenes
