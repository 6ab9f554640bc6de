#pragma once
// The car's touches as the player feels them: in a career level each touch the level counted,
// in free drive each time the car strikes something solid and fixed (CarTouches). A touch plays
// the hit sound where it happened and tells whoever listens (the sparks, the camera's shake).
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Kit {

class TouchEvents {
public:
    // The contact point, in world space.
    static inline Engine::Event<Engine::Vec3> OnTouch;

    // The hit sound at the point, then OnTouch.
    static void SendTouch(Engine::Vec3 point);
};

}  // namespace Kit
