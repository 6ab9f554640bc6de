#pragma once
// Turns its object around a target by the drag, in rotations that accumulate frame to frame.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

class MenuCameraMovement : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<Engine::Transform> _target;
    float _distance = 5;
    float _sensitivity = 1;
    int _maxAngle = 180;  // degrees per full-width drag, before _sensitivity

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Vec3 _targetPosition{0};
    Engine::Vec3 _previousPosition{0};
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Ravelo::Controls
