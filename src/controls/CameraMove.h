#pragma once
// Steps through fixed camera objects with two arrow buttons.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiButton.h"

namespace Ravelo::Controls {

class CameraMove : public Engine::Component {
public:
    // Set by the scene.
    std::vector<Engine::Ref<Engine::SceneObject>> Cameras;
    Engine::Ref<Engine::UiButton> LeftArrow;
    Engine::Ref<Engine::UiButton> RightArrow;

    int CameraNum = 0;

    void MoveLeft();
    void MoveRight();

protected:
    void OnStarted() override;

private:
    void SetInteractable(Engine::Ref<Engine::UiButton>& arrow, bool on);
    void ShowCurrent();
};

}  // namespace Ravelo::Controls
