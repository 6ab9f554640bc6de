/*
 * Computes the height each frame from the stored start position and a sine of the summed time, so
 * rounding errors do not build up into drift.
 */
#include "controls/ArrowPointer.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

void ArrowPointer::OnStarted() { StartPos = GetTransform().Position(); }

void ArrowPointer::OnFrame() {
    t += Engine::Time::Delta();
    Offset = Amp * std::sin(t * Freq);
    GetTransform().SetPosition({StartPos.x, StartPos.y + Offset, StartPos.z});
    GetTransform().Rotate({0, DegreesPerFrame, 0});
}

}  // namespace Ravelo::Controls
