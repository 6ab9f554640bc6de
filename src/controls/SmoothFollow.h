#pragma once
// The chase camera: finds the spawned car at the end of its first frame, places itself behind it
// and then eases its height and heading towards the car's, keeps a fixed horizontal distance,
// looks at a pivot on the car and widens its field of view with speed. A car at rest can turn on
// the spot without the camera swinging round, since the heading damping grows with speed; from
// walking pace on it follows the heading firmly, so a car being parked is seen from behind, not
// side-on, and a moving car's axis never turns more than MaxHeadingLag away from the view. What
// would hide the car (a wall, a building, a tree) pulls the camera in front of it.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

class SmoothFollow : public Engine::Component {
public:
    static constexpr float MetresPerSecondToMph = 2.2369363f;
    static constexpr float MphPerFovDegree = 5;
    // Heading damping per second: from 0 at rest up to ParkingDamping at walking pace
    // (ParkingSpeed), easing to CruiseDamping at CruiseSpeed and above (metres per second).
    static constexpr float ParkingDamping = 5, ParkingSpeed = 2;
    static constexpr float CruiseDamping = 3, CruiseSpeed = 40.f / 3.f;
    // Degrees a moving car's heading may run ahead of the camera's.
    static constexpr float MaxHeadingLag = 30;
    // The sphere kept clear round the camera, and the least distance it keeps from the pivot.
    static constexpr float ClearRadius = 0.3f, LeastDistance = 1.5f;

    // Heading damping per second for a car speed in metres per second.
    static float HeadingDamping(float speed);
    // The field of view one frame later: eased towards the speed's goal, then kept in range.
    static float NextFieldOfView(float fov, float speedMph, float dt, float speedDamp, float minFov,
                                 float maxFov);
    // The heading eased towards the wanted one the shorter way round, never beyond it. Degrees.
    static float EaseHeading(float currentYaw, float wantedYaw, float damping, float dt);

    // Tunable in the scene.
    float _distance = 10;        // horizontal distance from the pivot, metres
    float _height = 5;           // height above the pivot the camera eases towards, metres
    float _heightDamping = 2;    // per second
    Engine::Vec3 _offset{0};     // pivot relative to the car's origin, turned with its heading
    float _minFov = 60;          // degrees
    float _maxFov = 74;          // degrees
    float _speedDamp = 30;       // rate of the field of view's approach, per second

    bool InitialRotationSet() const { return _initialRotationSet; }
    // Heading damping per second; follows the car's speed every frame.
    float RotationDamping() const { return _rotationDamping; }
    float SpeedMph() const { return _speed; }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    Engine::Routine FindCar();
    void PlaceBehindCar();
    // Stands at the wanted place, or in front of what hides the car from it, looking at the pivot.
    void Stand(Engine::Vec3 pivot, Engine::Vec3 wanted);
    Engine::Vec3 Pivot(float yaw) const;

    float _rotationDamping = 3;
    bool _initialRotationSet = false;
    // Where the camera would stand with nothing in the way: the easing runs on this.
    float _currentYaw = 0, _currentHeight = 0;
    float _speed = 0;  // miles per hour
    Engine::Ref<Engine::Body> _carPhysics;
    Engine::Ref<Engine::Camera> _currentCamera;
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Engine::Transform> _transform;
};

}  // namespace Ravelo::Controls
