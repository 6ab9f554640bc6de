#pragma once
// The bumper camera: the road ahead from the driver's eye height, just over the bonnet before the
// windscreen, the bonnet across the bottom of the picture. It sits rigidly on the car (it pitches
// and rolls with the body), at a height taken from the car's own body box, so a tall pickup sees
// from higher up than a low coupe.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class DriverView : public Engine::Component {
public:
    // Tunable in the scene.
    float _eyeHeight = 0.7f;    // of the body's height, over its underside
    float _eyeForward = 0.2f;   // of the body's length, ahead of its middle: over the bonnet
    float _lookDown = 2;        // degrees below the car's forward axis

    // The eye in the car's own frame, from its body box (centre and size, metres).
    static Engine::Vec3 EyePoint(Engine::Vec3 boxCentre, Engine::Vec3 boxSize, float heightFraction,
                                 float forwardFraction);

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Follow();
    Engine::Ref<Kit::VehicleController> _car;
};

}  // namespace Ravelo::Controls
