#pragma once
// On the player's car: reports entering a volume tagged as a death zone, once however many of
// the car's colliders (a compound of boxes close to its body) cross into it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"

namespace Ravelo::Game {

class DeathZoneCollision : public Engine::Component {
public:
    static constexpr const char* DefaultDeathZoneTag = "DeathZone";

    // Set by the scene.
    std::string _deathZoneTag = DefaultDeathZoneTag;

protected:
    void OnTriggerEntered(Engine::Collider& volume) override;
    void OnTriggerLeft(Engine::Collider& volume) override;

private:
    // The death zones the car is in, with how many of its colliders are in each.
    struct Inside {
        Engine::Ref<Engine::Collider> volume;
        int colliders = 0;
    };
    std::vector<Inside> _inside;
};

}  // namespace Ravelo::Game
