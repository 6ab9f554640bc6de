#pragma once
// Applies the player's sound and picture settings to the scene once, when it starts: the ambient
// sound, and the camera's sun-shafts and bloom effects. Each toggle is on only at the kit's value 3.
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Ravelo::Controls {

class SettingsLoader : public Engine::Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Engine::Ref<Engine::AudioSource> AmbiantSound;
    Engine::Ref<Engine::Camera> mainCamera;  // found by its tag when the scene leaves it empty

protected:
    void OnStarted() override;
};

}  // namespace Ravelo::Controls
