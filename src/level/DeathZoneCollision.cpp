/*
 * Counts the car's collider contacts per tagged volume and sends one event on the first, dropping
 * volumes that no longer exist.
 */
#include "level/DeathZoneCollision.h"

#include "level/GameplayEvents.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

void DeathZoneCollision::OnTriggerEntered(Engine::Collider& volume) {
    if (!volume.Owner().HasTag(_deathZoneTag)) return;
    std::erase_if(_inside, [](const Inside& i) { return !i.volume; });
    for (Inside& i : _inside)
        if (i.volume.Get() == &volume) {
            ++i.colliders;
            return;
        }
    _inside.push_back({Engine::Ref<Engine::Collider>(&volume), 1});
    GameplayEvents::SendDeathZoneEnter();
}

void DeathZoneCollision::OnTriggerLeft(Engine::Collider& volume) {
    // Only the matching volume's count drops; at zero the entry goes, so re-entry sends the event
    // again.
    std::erase_if(_inside, [&](Inside& i) { return !i.volume || (i.volume.Get() == &volume && --i.colliders == 0); });
}

}  // namespace Ravelo::Game
