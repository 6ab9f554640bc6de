#pragma once
// Spins the shown object under the finger (and slowly by itself when untouched) while keeping a
// camera above it.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Ravelo::Controls {

class ObjectRotation : public Engine::Component {
public:
    // Set by the scene. Angles in degrees.
    float _rotationSpeed = 5;  // idle spin per second
    Engine::Ref<Engine::Camera> _camera;
    float _angleY = 0;  // pitch, kept in -_maxY.._minY
    float _angleX = 0;  // yaw of the camera; never changed here
    float _radius = 5;  // metres, kept in 1..10
    float _maxY = 60;
    float _minY = 0;

protected:
    void OnFrame() override;

private:
    Engine::Vec3 _previousPos{0};
};

}  // namespace Ravelo::Controls
