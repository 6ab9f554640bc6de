#pragma once
// Orbits its camera around the car on a sphere while the player drags; the wheel zooms.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

class CameraDrag : public Engine::Component {
public:
    // Set by the scene. Angles in degrees.
    Engine::Ref<Engine::Transform> _carTransform;
    float _rotationSpeed = 180;  // per full-width (or full-height) drag
    float _xAngle = 0;           // yaw around the car, kept in 0..360
    float _yAngle = 0;           // pitch, kept in -_maxY.._minY; negative is above the car
    float _radius = 5;           // metres, kept in 1..10
    float _maxY = 60;
    float _minY = 0;

    // Takes the orbit angles from the camera's present orientation.
    void SetAngles();

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void Orbit(Engine::Vec3 dir);

    Engine::Ref<Engine::Camera> _camera;
    Engine::Vec3 _previousPos{0};
};

}  // namespace Ravelo::Controls
