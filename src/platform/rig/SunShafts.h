#pragma once
// The sun-shafts image effect of a camera: light streaks from the sun over the picture. The window
// draws it while the component is enabled.
#include "platform/engine/Component.h"

namespace Rig {

class SunShafts final : public Engine::Component {
public:
    float strength = 0.6f;  // 0..1, how much the streaks brighten the picture
};

}  // namespace Rig
