/*
 * Filters trigger entries by the tag set in the scene and raises the death-zone event, leaving the
 * consequences to its listeners.
 */
#include "level/DeathZoneCollision.h"

#include "level/GameplayEvents.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

void DeathZoneCollision::OnTriggerEntered(Engine::Collider& volume) {
    if (!volume.Owner().HasTag(_deathZoneTag)) return;
    GameplayEvents::SendDeathZoneEnter();
}

}  // namespace Ravelo::Game
