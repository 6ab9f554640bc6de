#pragma once
// Free drive's touches, on the car: with no parking level shown, the car striking something
// solid and fixed (a wall, a building, a parked car) at walking pace or more is a touch
// (TouchEvents). Loose props are none: they answer with their own dust and sounds. Landing on
// the ground or on the roof is none either. In a career level the level's obstacles report the
// touches it counts instead.
#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace Kit {

class CarTouches final : public Engine::Component {
public:
    float minSpeed = 1.5f;      // metres per second into the surface
    float gapSeconds = 0.3f;    // game time; a scrape along a wall, whose contact flickers, stays one touch
    float maxUpright = 0.7f;    // a contact whose normal is steeper than this (its up part) is a landing

    // Whether a contact of this normal (unit) and speed of the car against the other thing
    // (metres per second) is a blow into the surface rather than a scrape or a landing.
    bool IsBlow(Engine::Vec3 normal, Engine::Vec3 relativeVelocity) const;

protected:
    void OnHit(const Engine::Hit& hit) override;

private:
    double _lastAt = -1e9;
};

}  // namespace Kit
