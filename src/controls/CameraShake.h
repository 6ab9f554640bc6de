#pragma once
// A brief shake of the drawn camera on each touch (Kit::TouchEvents): an offset of a few
// centimetres across the view that dies away in 0.3 s. It is laid on once every camera has
// placed itself for the frame (after the frame pass) and taken off again as soon as the frame is
// drawn, so no camera's own arithmetic ever meets it. While held (the pause) it stands still.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

class CameraShake : public Engine::Component {
public:
    static constexpr float Seconds = 0.3f;     // game time
    static constexpr float Amplitude = 0.04f;  // metres, the offset's largest length

    // The offset t seconds into a shake, along the camera's right (x) and up (y) axes, metres:
    // within Amplitude x (1 - t / Seconds)^2, and none before 0 or from Seconds on.
    static Engine::Vec2 Offset(float t);

    // Starts a shake afresh (a touch does).
    void Shake();
    // The pause: the shake stands where it is until let go.
    void Hold(bool on);
    bool IsShaking() const { return _t < Seconds; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnTouch(Engine::Vec3 point);
    Engine::Routine Run();
    void LayOn();
    void TakeOff();

    float _t = Seconds;  // seconds into the shake; Seconds: none
    bool _held = false;
    Engine::Ref<Engine::Transform> _shaken;  // the camera it lies on this frame
    Engine::Vec3 _restAt{0}, _shakenAt{0};  // its local position at rest and shaken
};

}  // namespace Ravelo::Controls
