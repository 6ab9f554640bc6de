#pragma once
// The play channel: the car entering a death zone. Nothing in the game listens yet; what it
// should cost the player (a reset, a failed level) is left to the level's own rules.
#include "platform/engine/Event.h"

namespace Ravelo::Game {

class GameplayEvents {
public:
    static inline Engine::Event<> OnDeathZoneEnter;

    static void SendDeathZoneEnter() { OnDeathZoneEnter.Send(); }
};

}  // namespace Ravelo::Game
