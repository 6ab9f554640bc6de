#pragma once
// A pickup point of the city: it may turn about the world's up axis, and the player's car
// driving through it plays its sound and its effect there. It stays, and stores nothing.
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

class LvlsPoint : public Engine::Component {
public:
    static constexpr const char* PlayerTag = "Player";
    // The turning part, a child of this name: the point itself (and its trigger) then stays
    // still, so the physics has nothing to push for it every step. Without one, the point turns.
    static constexpr const char* SpinName = "PickupSpin";

    // Set by the scene.
    bool rotate = false;
    float rotationSpeed = 0;             // degrees per second
    Engine::AudioClipPtr collectSound;   // optional
    Engine::TemplatePtr collectEffect;   // optional: copied at the point, unrotated
    Engine::Ref<Engine::Transform> spin; // what turns, found at start

    void Collect();

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Ravelo::Controls
