/*
 * Caches at start the transform to turn, rotates it each frame while rotate is set, and calls
 * Collect whenever a collider tagged PlayerTag enters the trigger.
 */
#include "controls/LvlsPoint.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace Ravelo::Controls {

void LvlsPoint::OnStarted() {
    spin = GetTransform();
    // The loop runs on after a match, so the last child of that name wins.
    for (Engine::Transform* child : GetTransform().Children())
        if (child->Owner().Name() == SpinName) spin = *child;
}

void LvlsPoint::OnFrame() {
    if (!rotate) return;
    if (auto* t = spin.Get()) t->Rotate({0, rotationSpeed * Engine::Time::Delta(), 0}, false);
}

void LvlsPoint::OnTriggerEntered(Engine::Collider& other) {
    if (other.Owner().HasTag(PlayerTag)) Collect();
}

void LvlsPoint::Collect() {
    const Engine::Vec3 at = GetTransform().Position();
    if (collectSound) Engine::AudioSource::PlayOnceAt(*collectSound, at);
    if (collectEffect) GetScene().Instantiate(*collectEffect, at, Engine::Quat(1, 0, 0, 0));
}

}  // namespace Ravelo::Controls
