#pragma once
// Spins its object at a constant rate about its own axes.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

class Rotator : public Engine::Component {
public:
    // Set by the scene: degrees per second per axis are dir x speed.
    Engine::Vec3 dir{0, 1, 0};
    float speed = 100;
    Engine::Ref<Engine::Transform> target;

protected:
    void OnStarted() override { target = GetTransform(); }
    void OnFrame() override;
};

}  // namespace Ravelo::Controls
