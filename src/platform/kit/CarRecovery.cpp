/*
 * Tracks the last place where the car stood upright on four wheels and, on Recover, returns it
 * there behind a black fade. OnFrame records the place, and PutBack runs as a routine over several
 * frames: fade out, move the body, fade in. _recovering spans the whole routine, blocking both a
 * second start and new recordings.
 */
#include "platform/kit/CarRecovery.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/VehicleController.h"

namespace Kit {

namespace {
constexpr float RadToDeg = 180.f / 3.14159265f;
// Upright enough to count as standing on its wheels: the car's up axis within about 25 degrees
// of the world's.
constexpr float UprightCos = 0.9f;
// The car is set this far above the place it stood, metres, and drops onto its wheels.
constexpr float DropHeight = 0.3f;
}  // namespace

float CarRecovery::HeadingOf(Engine::Quat rotation) {
    const Engine::Vec3 f = rotation * Engine::Forward;
    // The arguments are x then z, so +z gives 0 and +x gives 90; -x gives -90, returned as 270.
    float h = std::atan2(f.x, f.z) * RadToDeg;
    return h < 0 ? h + 360 : h;
}

void CarRecovery::OnStarted() {
    auto& obj = GetScene().CreateObject(FadeName, &Owner());
    // The rect covers the whole canvas, so it must let the pointer through to the elements below.
    obj.Add<Engine::UiRect>(Engine::Rect{0, 0, Engine::CanvasWidth, Engine::CanvasHeight}, FadeLayer).catchesPointer =
        false;
    _fade = obj.Add<Engine::UiImage>();
    SetFade(0);
}

void CarRecovery::SetFade(float alpha) {
    if (auto* fade = _fade.Get()) {
        fade->color = {0, 0, 0, alpha};
        fade->Owner().SetShown(alpha > 0);
    }
}

void CarRecovery::OnFrame() {
    if (!_car) _car = GetScene().FindFirst<VehicleController>();
    VehicleController* car = _car.Get();
    if (!car || _recovering) return;
    const auto& t = car->GetTransform();
    if (car->WheelsOnGround() == 4 && glm::dot(t.UpAxis(), Engine::Up) > UprightCos) {
        _place = t.Position();
        _heading = HeadingOf(t.Rotation());
        _havePlace = true;
    }
}

bool CarRecovery::Recover() {
    if (_recovering || !_havePlace || !_car) return false;
    _recovering = true;
    StartRoutine(PutBack());
    return true;
}

Engine::Routine CarRecovery::PutBack() {
    // With fadeSeconds at 0 the loop is skipped, so nothing divides by zero. At 0.35, t = 0.175
    // gives alpha 0.5.
    for (float t = 0; t < fadeSeconds; t += Engine::Time::Delta()) {
        SetFade(std::clamp(t / fadeSeconds, 0.f, 1.f));
        co_await Engine::NextFrame();
    }
    SetFade(1);
    // Looked up again after the waits, as the car may have gone meanwhile; the fade back still
    // runs and clears _recovering.
    if (VehicleController* car = _car.Get()) {
        // Comes before the heading, which is asked for the corrected place.
        if (roadPlace) _place = roadPlace(_place);
        const float heading = streetHeading ? streetHeading(_place, _heading) : _heading;
        const Engine::Quat facing = Engine::FromEuler({0, heading, 0});
        if (auto* body = car->Owner().Get<Engine::Body>()) {
            body->MoveTo(_place + Engine::Vec3(0, DropHeight, 0), facing);
            // Without clearing both velocities the car would carry its fall or spin to the new
            // place.
            body->SetVelocity(Engine::Vec3(0));
            body->SetAngularVelocity(Engine::Vec3(0));
        }
        _heading = heading;
    }
    for (float t = 0; t < fadeSeconds; t += Engine::Time::Delta()) {
        SetFade(std::clamp(1 - t / fadeSeconds, 0.f, 1.f));
        co_await Engine::NextFrame();
    }
    SetFade(0);
    _recovering = false;
}

}  // namespace Kit
