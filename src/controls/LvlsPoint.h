#pragma once
// A pickup point of the city: it may turn about the world's up axis, and the player's car
// driving through it plays its sound and its effect there. It stays, and stores nothing.
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"

namespace Ravelo::Controls {

class LvlsPoint : public Engine::Component {
public:
    static constexpr const char* PlayerTag = "Player";

    // Set by the scene.
    bool rotate = false;
    float rotationSpeed = 0;             // degrees per second
    Engine::AudioClipPtr collectSound;   // optional
    Engine::TemplatePtr collectEffect;   // optional: copied at the point, unrotated

    void Collect();

protected:
    void OnFrame() override;
    void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Ravelo::Controls
