#pragma once
// A prop (cone, barrier, bin, box) that answers the player's car: each hit plays its particles
// and, when no clip is playing, the next clip of its list (each clip once, in list order). Once
// hit, it removes itself when the car leaves the large trigger sphere it adds around itself.
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Physics.h"

namespace Ravelo::Game {

class CollidableObject : public Engine::Component {
public:
    static constexpr const char* CollideTag = "Player";
    // Radius of the trigger sphere, in the object's own units (scaled with the object).
    static constexpr int SphereRadius = 100;

    // Set by the scene: the clips of successive hits.
    std::vector<Engine::AudioClipPtr> _sounds;

    bool WasHit() const { return _wasCollision; }
    bool IsPlayingSound() const { return _isPlayingSound; }

protected:
    void OnStarted() override;
    void OnHit(const Engine::Hit& hit) override;
    void OnTriggerLeft(Engine::Collider& other) override;

private:
    void GetComponents();
    void SetSphereCollider();
    void PlayEffects();
    void PlayParticles();
    Engine::Routine PlaySound();
    Engine::AudioClipPtr GetNextClip();

    Engine::Ref<Engine::AudioSource> _soundSource;
    int _soundIndex = 0;
    Engine::Ref<Engine::ParticleSystem> _particles;
    bool _isPlayingSound = false;
    bool _wasCollision = false;
    Engine::Ref<Engine::SphereCollider> _sphereCollider;
};

}  // namespace Ravelo::Game
