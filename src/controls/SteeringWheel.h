#pragma once
// The on-screen steering wheel of the wheel layout: a finger (the mouse is finger 0) that goes
// down on the wheel turns it by dragging around its centre; turning it fullTurnDegrees either
// way gives full steer, and let go it springs back to the centre over a few frames. It hands
// the steer to the input bridge every frame it is off centre, and once when it comes to rest.
//
// The wheel's object carries its UiRect (the wheel's circle is inscribed in it); the grip, a
// child the scene sets, is moved round the rim to show the turn.
#include "controls/InputSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiRect.h"

namespace Ravelo::Controls {

class SteeringWheel : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<InputSystem> bridge;
    Engine::Ref<Engine::UiRect> grip;
    float fullTurnDegrees = 90;     // the turn that gives full steer; the wheel stops there
    float returnDegreesPerSecond = 540;  // the spring back to the centre
    // Touches this near the centre (a fraction of the radius) turn nothing: the angle there
    // jumps with the smallest movement.
    float deadCentre = 0.15f;

    // Steer for a turn of the wheel (degrees, clockwise positive): -1 .. +1, full at fullTurn.
    static float SteerOf(float degrees, float fullTurn);
    // The turn after dt seconds of springing back from degrees.
    static float SpringBack(float degrees, float degreesPerSecond, float dt);

    float Degrees() const { return _degrees; }
    float Steer() const { return SteerOf(_degrees, fullTurnDegrees); }
    bool Held() const { return _finger >= 0; }

protected:
    void OnFrame() override;
    void OnDisabled() override;

private:
    // The angle of a canvas point around the wheel's centre, degrees clockwise from the top;
    // false near the centre.
    bool AngleAt(Engine::Vec2 canvas, float& degrees) const;
    void ShowGrip();

    int _finger = -1;  // the touch turning the wheel
    float _lastAngle = 0;
    bool _angleKnown = false;
    float _degrees = 0;
    bool _handedRest = true;  // the bridge has had the centre since the wheel came to rest
};

}  // namespace Ravelo::Controls
