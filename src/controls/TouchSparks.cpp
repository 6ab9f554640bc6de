/*
 * Stays subscribed from creation to destruction, even while disabled; Throw itself drops touches
 * that come without a burst or while the component is inactive.
 */
#include "controls/TouchSparks.h"

#include "controls/EffectBurst.h"
#include "platform/engine/Scene.h"
#include "platform/kit/TouchEvents.h"

namespace Ravelo::Controls {

Engine::TemplatePtr TouchSparks::Sparks() {
    return EffectBurst::Make("TouchSparks", {Engine::Color{1.0f, 0.55f, 0.1f, 1}, Engine::Color{1.0f, 0.97f, 0.88f, 1}},
                             0.5f, 0.1f);
}

void TouchSparks::OnCreated() { Kit::TouchEvents::OnTouch.Subscribe<&TouchSparks::Throw>(this); }

// Undoes OnCreated's subscription, so the channel does not call a destroyed object.
void TouchSparks::OnDestroyed() { Kit::TouchEvents::OnTouch.Unsubscribe<&TouchSparks::Throw>(this); }

void TouchSparks::Throw(Engine::Vec3 point) {
    if (burst && IsActiveAndEnabled()) GetScene().Instantiate(*burst, point, Engine::Quat(1, 0, 0, 0));
}

}  // namespace Ravelo::Controls
