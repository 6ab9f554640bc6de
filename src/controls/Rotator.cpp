/*
 * Turns the target by dir times speed, scaled by the frame's time.
 */
#include "controls/Rotator.h"

#include "platform/engine/Time.h"

namespace Ravelo::Controls {

void Rotator::OnFrame() {
    if (target) target->Rotate(dir * speed * Engine::Time::Delta());
}

}  // namespace Ravelo::Controls
