#pragma once
// Marks a solid object of a parking level (wall, parked car, cone): a hit from the player's car
// is reported to the level's parking-level manager, found among the object's parents.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Kit {

class ParkingLevel;

class Obstacle final : public Engine::Component {
public:
    Engine::Ref<ParkingLevel> level;  // found among the parents when left empty

    // The player's car: tagged "Player" or carrying the vehicle controller, itself or a parent.
    static bool IsCar(const Engine::SceneObject& o);

protected:
    void OnStarted() override;
    void OnHit(const Engine::Hit& hit) override;
};

}  // namespace Kit
