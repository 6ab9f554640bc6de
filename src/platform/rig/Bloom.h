#pragma once
// The bloom image effect of a camera: bright parts of the picture glow. The window draws it while
// the component is enabled.
#include "platform/engine/Component.h"

namespace Rig {

class Bloom final : public Engine::Component {
public:
    float strength = 0.5f;  // 0..1, how much the glow adds to the picture
};

}  // namespace Rig
