#pragma once
// Steps an on-screen button through alternative camera objects; slot 0 is always the scene's main
// camera. Given the kit's camera cycler (which the C key steps), the button steps that cycler
// instead, so the key and the button share one counter.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/CameraCycler.h"

namespace Ravelo::Controls {

class CameraSwitch : public Engine::Component {
public:
    static constexpr const char* MainCameraName = "Main Camera";

    Engine::Ref<Engine::SceneObject> mainCamera;
    std::vector<Engine::Ref<Engine::SceneObject>> cameras;
    int currentCamera = 0;
    Engine::Ref<Kit::CameraCycler> cycler;  // set by the scene; empty: the button's own cameras

    // The next slot, wrapping to 0 after the last; only that camera is shown.
    void NextCamera();

protected:
    void OnStarted() override;

private:
    void SelectCamera(int id);
};

}  // namespace Ravelo::Controls
