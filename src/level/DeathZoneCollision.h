#pragma once
// On the player's car: reports entering a volume tagged as a death zone.
#include <string>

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
};

}  // namespace Ravelo::Game
