/*
 * Turns hits by tagged objects into particles and sounds, then into the prop's removal. A hit sets
 * a flag that the trigger exit reads, while the sound routine holds a second flag that keeps clips
 * from overlapping.
 */
#include "level/CollidableObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Game {

void CollidableObject::OnStarted() {
    GetComponents();
    SetSphereCollider();
}

void CollidableObject::GetComponents() {
    _soundSource = Owner().Get<Engine::AudioSource>();
    _particles = Owner().Get<Engine::ParticleSystem>();
}

void CollidableObject::SetSphereCollider() {
    _sphereCollider = Owner().Add<Engine::SphereCollider>(static_cast<float>(SphereRadius), true);
}

void CollidableObject::OnHit(const Engine::Hit& hit) {
    // Other colliders, such as the ground, neither play effects nor arm the removal.
    if (!hit.otherObject || !hit.otherObject->HasTag(CollideTag)) return;
    _wasCollision = true;
    PlayEffects();
}

void CollidableObject::PlayEffects() {
    PlayParticles();
    // The sound flag, with the prop it belongs to: a hit while it is true stays silent.
    Engine::Log::Info("Prop " + Owner().Name() + " hit, sound playing: " + (_isPlayingSound ? "true" : "false"));
    if (_isPlayingSound) return;
    StartRoutine(PlaySound());
}

void CollidableObject::PlayParticles() {
    if (auto* p = _particles.Get()) p->Play();
}

// The clip at the index, which then moves on; none once every clip has played.
Engine::AudioClipPtr CollidableObject::GetNextClip() {
    if (_soundIndex < 0 || _soundIndex >= static_cast<int>(_sounds.size())) return nullptr;
    return _sounds[static_cast<std::size_t>(_soundIndex++)];
}

Engine::Routine CollidableObject::PlaySound() {
    Engine::AudioClipPtr clip = GetNextClip();
    // With the clips used up the playing flag stays false, and later hits still play particles.
    if (!clip) co_return;
    if (auto* source = _soundSource.Get()) {
        source->clip = clip;
        source->Play();
    }
    // The flag covers the clip's length in game time, even without an audio source.
    _isPlayingSound = true;
    co_await Engine::GameSeconds(clip->length);
    _isPlayingSound = false;
}

void CollidableObject::OnTriggerLeft(Engine::Collider& other) {
    // Driving past without touching leaves the prop in place, since no hit was recorded.
    if (other.Owner().HasTag(CollideTag) && _wasCollision) GetScene().Destroy(Owner());
}

}  // namespace Ravelo::Game
