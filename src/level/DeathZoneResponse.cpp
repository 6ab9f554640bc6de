#include "level/DeathZoneResponse.h"

#include "level/GameplayEvents.h"
#include "platform/engine/Scene.h"
#include "platform/kit/ParkingLevel.h"

namespace Ravelo::Game {

void DeathZoneResponse::OnCreated() { GameplayEvents::OnDeathZoneEnter.Subscribe<&DeathZoneResponse::OnDeathZone>(this); }

void DeathZoneResponse::OnDestroyed() {
    GameplayEvents::OnDeathZoneEnter.Unsubscribe<&DeathZoneResponse::OnDeathZone>(this);
}

// The shown level's manager, where a career level is played; the recovery otherwise.
void DeathZoneResponse::OnDeathZone() {
    if (auto* level = GetScene().FindFirst<Kit::ParkingLevel>()) {
        level->FailOutOfBounds();
        return;
    }
    if (auto* recovery = _recovery.Get()) recovery->Recover();
}

}  // namespace Ravelo::Game
