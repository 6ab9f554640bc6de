#pragma once
// The garage's main camera switch: hides the camera's object on request.
#include "platform/engine/Component.h"

namespace Ravelo::Menu {

class MainCamera : public Engine::Component {
protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // Named after the event's meaning for the scene; it hides the camera.
    void Enable();
};

}  // namespace Ravelo::Menu
