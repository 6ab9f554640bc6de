#include "controls/CameraShake.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/TouchEvents.h"

namespace Ravelo::Controls {

Engine::Vec2 CameraShake::Offset(float t) {
    if (!(t >= 0 && t < Seconds)) return Engine::Vec2(0);
    constexpr float TwoPi = 6.2831853f;
    const float fade = (1 - t / Seconds) * (1 - t / Seconds);
    // Two unrelated wobbles; 0.8² + 0.6² = 1 keeps the length within the amplitude.
    return Amplitude * fade * Engine::Vec2(0.8f * std::sin(TwoPi * 23 * t + 0.5f), 0.6f * std::sin(TwoPi * 17 * t + 1.3f));
}

void CameraShake::Shake() { _t = 0; }

void CameraShake::Hold(bool on) { _held = on; }

void CameraShake::OnCreated() { Kit::TouchEvents::OnTouch.Subscribe<&CameraShake::OnTouch>(this); }

void CameraShake::OnDestroyed() { Kit::TouchEvents::OnTouch.Unsubscribe<&CameraShake::OnTouch>(this); }

void CameraShake::OnTouch(Engine::Vec3) { Shake(); }

void CameraShake::OnStarted() { StartRoutine(Run()); }

Engine::Routine CameraShake::Run() {
    for (;;) {
        co_await Engine::NextFrame();  // every camera has placed itself
        LayOn();
        co_await Engine::EndOfFrame();  // drawn
        TakeOff();
        if (!_held && _t < Seconds) _t += Engine::Time::Delta();
    }
}

void CameraShake::LayOn() {
    _shaken = {};
    if (!IsShaking()) return;
    auto* camera = Engine::Camera::Drawn(GetScene());
    if (!camera) return;
    Engine::Transform& t = camera->GetTransform();
    const Engine::Vec2 o = Offset(_t);
    // Kept in the camera's own (local) terms, which read back exactly what was set: the rest
    // place comes back to the bit however the camera hangs.
    _restAt = t.LocalPosition();
    t.SetPosition(t.Position() + t.RightAxis() * o.x + t.UpAxis() * o.y);
    _shakenAt = t.LocalPosition();
    _shaken = &t;
}

void CameraShake::TakeOff() {
    auto* t = _shaken.Get();
    _shaken = {};
    // A camera placed anew since (a switch, a car found) keeps its new place.
    if (t && t->LocalPosition() == _shakenAt) t->SetLocalPosition(_restAt);
}

}  // namespace Ravelo::Controls
