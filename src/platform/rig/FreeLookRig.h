#pragma once
// A free-look orbit rig: keeps its camera on a circle around a look-at target, driven by two
// axes. The horizontal axis is the heading around the target in degrees (wrapping at 360); the
// vertical axis blends the camera from its low height (0) to its high height (1).
//
// Each axis turns its input value into motion every frame: value += input x speed x seconds.
// An axis with an input-axis name reads that engine axis as its input by itself; with an empty
// name its input value is whatever its owner sets (0 means no motion).
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace Rig {

struct OrbitAxis {
    float value = 0;
    std::string inputAxisName;
    float inputValue = 0;
    float speed = 1;  // value units per second at input 1
    float minValue = 0, maxValue = 1;
    bool wrap = false;  // wrap into [min, max) instead of clamping
};

class FreeLookRig : public Engine::Component {
public:
    OrbitAxis xAxis{0, "Mouse X", 0, 300, 0, 360, true};
    OrbitAxis yAxis{0.4f, "Mouse Y", 0, 2, 0, 1, false};
    Engine::Ref<Engine::Transform> lookAt;
    // The camera it moves; the first camera in the rig's tree when not set.
    Engine::Ref<Engine::Camera> camera;
    float radius = 6;  // metres from the target, on the ground plane
    float lowHeight = 0.5f, highHeight = 4;

    // Puts the camera at a pose of the caller's choosing; it stays there until an axis moves.
    // The axes take the values of that pose, so the next motion continues from it.
    void ForceCameraPosition(Engine::Vec3 position, Engine::Quat rotation);

    // The camera position the axes give now.
    Engine::Vec3 OrbitPosition() const;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    static bool Move(OrbitAxis& axis, float seconds);
    void PlaceCamera();

    bool _holdForced = false;
};

}  // namespace Rig
