#pragma once
// Whether a camera sees the car: a sphere swept from the car's pivot towards the camera's place
// against the world's fixed colliders (walls, buildings, trees; not the car, not props that the
// car knocks about, not trigger volumes). A camera that would stand behind one of them moves in
// front of it, along the same line, so the car stays in sight.
#include <span>

#include "platform/engine/Math.h"

class btCollisionObject;
class btCollisionWorld;

namespace Engine {
class Body;
class Scene;
}

namespace Kit {

// The share (0..1) of the way from `from` to `to` that a sphere of `radius` metres travels
// before it meets a fixed collider; 1 when the way is clear.
float ClearShare(Engine::Scene& scene, Engine::Vec3 from, Engine::Vec3 to, float radius);
float ClearShare(btCollisionWorld& world, Engine::Vec3 from, Engine::Vec3 to, float radius);

// The place on the line from `pivot` to `wanted` nearest `wanted` where a sphere of `radius`
// stands clear, kept at least `least` metres from the pivot.
Engine::Vec3 InSight(Engine::Scene& scene, Engine::Vec3 pivot, Engine::Vec3 wanted, float radius, float least);

// How far (metres, up to `length`) a sphere of `radius` travels from `from` along `direction`
// before it meets any solid collider but those of `ignore` (the car's own body): walls, parked
// cars and props alike. The parking sensors' reach.
float SweepDistance(Engine::Scene& scene, Engine::Vec3 from, Engine::Vec3 direction, float length, float radius,
                    const Engine::Body* ignore);

// Several such sweeps near one another (a car's sensors), each answered as SweepDistance answers
// it, with the broad phase asked once for all of them instead of once a sweep: `distances[i]`
// for `froms[i]` along `directions[i]`.
void SweepDistances(Engine::Scene& scene, std::span<const Engine::Vec3> froms, std::span<const Engine::Vec3> directions,
                    float length, float radius, const Engine::Body* ignore, std::span<float> distances);
// The same in a Bullet world, ignoring `ignore` (may be null).
void SweepDistances(btCollisionWorld& world, std::span<const Engine::Vec3> froms,
                    std::span<const Engine::Vec3> directions, float length, float radius,
                    const btCollisionObject* ignore, std::span<float> distances);
// One sweep by Bullet's own convex sweep, for comparison.
float SweepDistance(btCollisionWorld& world, Engine::Vec3 from, Engine::Vec3 direction, float length, float radius,
                    const btCollisionObject* ignore);

}  // namespace Kit
