/*
 * Follows the car from behind, easing yaw, height and field of view separately. A routine finds
 * the car and places the camera once without easing; until that is done OnFrame does nothing. Both
 * paths end in Stand, which sets the final position and aim.
 */
#include "controls/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/SightLine.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

// The two ramps meet at ParkingDamping, so there is no jump at ParkingSpeed. At a standstill the
// result is 0 and the camera does not swing; beyond CruiseSpeed it stays at CruiseDamping.
float SmoothFollow::HeadingDamping(float speed) {
    const float v = std::abs(speed);
    if (v <= ParkingSpeed) return ParkingDamping * v / ParkingSpeed;
    const float t = std::min((v - ParkingSpeed) / (CruiseSpeed - ParkingSpeed), 1.f);
    return ParkingDamping + (CruiseDamping - ParkingDamping) * t;
}

float SmoothFollow::NextFieldOfView(float fov, float speedMph, float dt, float speedDamp, float minFov,
                                    float maxFov) {
    float goal = minFov + std::abs(speedMph) / MphPerFovDegree;
    fov += (goal - fov) * Engine::Clamp01(dt * speedDamp);
    return std::clamp(fov, minFov, maxFov);
}

// Turns the short way round: from 350 to 10 the difference -340 wraps to 20, and damping 5 over
// 0.02 s gives 352. The result is not wrapped, so it may pass 360.
float SmoothFollow::EaseHeading(float currentYaw, float wantedYaw, float damping, float dt) {
    float d = wantedYaw - currentYaw;
    d = std::clamp(d - std::floor(d / 360.f) * 360.f, 0.f, 360.f);
    if (d > 180) d -= 360;
    return currentYaw + d * Engine::Clamp01(damping * dt);
}

void SmoothFollow::OnStarted() { StartRoutine(FindCar()); }

// The wait lets objects made during this frame's start be found. The search runs once; without a
// car the camera stays where it is.
Engine::Routine SmoothFollow::FindCar() {
    _currentCamera = Owner().Get<Engine::Camera>();
    co_await Engine::EndOfFrame();

    auto* car = GetScene().FindFirst<Kit::VehicleController>();
    if (!car) co_return;
    _target = &car->GetTransform();
    _carPhysics = car->Owner().Get<Engine::Body>();
    _transform = &GetTransform();
    PlaceBehindCar();
}

Engine::Vec3 SmoothFollow::Pivot(float yaw) const {
    return _target->Position() + Engine::TurnAboutUp(_offset, yaw);
}

void SmoothFollow::PlaceBehindCar() {
    float yaw = _target->EulerAngles().y;
    Engine::Vec3 pivot = Pivot(yaw);
    Engine::Vec3 back = Engine::TurnAboutUp({0, 0, _distance}, yaw);
    _currentYaw = yaw;
    _currentHeight = pivot.y + _height;
    Stand(pivot, {pivot.x - back.x, _currentHeight, pivot.z - back.z});
    _initialRotationSet = true;
}

void SmoothFollow::OnFrame() {
    if (!_initialRotationSet || !_target || !_carPhysics || !_transform) return;
    float dt = Engine::Time::Delta();
    float velocity = glm::length(_carPhysics->Velocity());
    _speed = velocity * MetresPerSecondToMph;

    if (auto* cam = _currentCamera.Get())
        cam->fieldOfView = NextFieldOfView(cam->fieldOfView, _speed, dt, _speedDamp, _minFov, _maxFov);

    float wantedYaw = _target->EulerAngles().y;
    Engine::Vec3 pivot = Pivot(wantedYaw);
    float wantedHeight = pivot.y + _height;

    // Takes metres per second, while the field of view above takes _speed in mph.
    _rotationDamping = HeadingDamping(velocity);
    _currentYaw = EaseHeading(_currentYaw, wantedYaw, _rotationDamping, dt);
    // A moving car's axis stays in view: the camera never falls further behind its heading.
    if (velocity > Kit::VehicleController::StopSpeed) {
        // The remainder is needed because _currentYaw may be whole turns away from wantedYaw.
        const float lag = std::remainder(wantedYaw - _currentYaw, 360.f);
        if (std::abs(lag) > MaxHeadingLag) _currentYaw = wantedYaw - std::copysign(MaxHeadingLag, lag);
    }
    _currentHeight += (wantedHeight - _currentHeight) * Engine::Clamp01(_heightDamping * dt);

    Engine::Vec3 fwd = Engine::TurnAboutUp(Engine::Forward, _currentYaw);
    Stand(pivot, {pivot.x - fwd.x * _distance, _currentHeight, pivot.z - fwd.z * _distance});
}

// The place InSight returns is not written back to _currentYaw or _currentHeight, so easing
// carries on undisturbed. LookAt comes second because the aim depends on the new position.
void SmoothFollow::Stand(Engine::Vec3 pivot, Engine::Vec3 wanted) {
    _transform->SetPosition(Kit::InSight(GetScene(), pivot, wanted, ClearRadius, LeastDistance));
    _transform->LookAt(pivot);
}

}  // namespace Ravelo::Controls
