#pragma once
// A menu's targets: load a scene at once behind a loading overlay, or quit.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Scenes {

class MainMenu : public Engine::Component {
public:
    // The loading overlay, shown while the next scene replaces this one.
    Engine::Ref<Engine::SceneObject> Loading;

    void LoadLevel(const std::string& name);
    void Exit();
};

}  // namespace Ravelo::Scenes
