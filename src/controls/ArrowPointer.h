#pragma once
// A marker over a place worth reaching: it bobs up and down about its rest height and turns
// slowly about its own up axis.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Ravelo::Controls {

class ArrowPointer : public Engine::Component {
public:
    static constexpr float DegreesPerFrame = 0.5f;

    float t = 0;        // seconds of bobbing so far
    float Amp = 0.25f;  // metres
    float Freq = 2;     // radians per second
    float Offset = 0;   // the current rise above the rest height, metres
    Engine::Vec3 StartPos{0};

protected:
    void OnStarted() override;
    void OnFrame() override;
};

}  // namespace Ravelo::Controls
