/*
 * Plays the hit sound first, then passes the same point to listeners.
 */
#include "platform/kit/TouchEvents.h"

#include "platform/engine/Audio.h"

namespace Kit {

void TouchEvents::SendTouch(Engine::Vec3 point) {
    Engine::AudioSource::PlayOnceAt("hit", point);
    OnTouch.Send(point);
}

}  // namespace Kit
