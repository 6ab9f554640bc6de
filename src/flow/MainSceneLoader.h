#pragma once
// A boot for a scene that forwards to the garage after Time seconds of game time, without a bar.
#include "flow/SceneLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Ravelo::Scenes {

class MainSceneLoader : public Engine::Component {
public:
    static constexpr int Time = 2;  // seconds before the switch

    void SetLoader(Engine::Ref<SceneLoader> loader) { _loader = loader; }

protected:
    void OnStarted() override;

private:
    Engine::Ref<SceneLoader> _loader;
};

}  // namespace Ravelo::Scenes
