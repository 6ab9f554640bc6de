#pragma once
// The reversing guide lines: while the car is in R, the paths its two rear corners will take
// backwards with the steering as it is now, drawn on the ground for `length` metres, red near the
// bumper, then amber, then green. They bend as the wheels turn. The settings can turn them off.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class GuideLines : public Engine::Component {
public:
    float length = 3.5f;     // metres of rear axle travel shown
    int segments = 14;       // per line
    float lineWidth = 0.08f; // metres

    // Where a car's geometry puts its rear corners: the rear axle's place along the car's axis
    // (from its origin), the half width of the lines and the overhang behind the axle.
    struct Geometry {
        float wheelBase = 2.6f;
        float rearAxle = -1.3f;   // z of the rear axle in the car's frame
        float halfWidth = 0.9f;
        float overhang = 0.8f;    // from the rear axle back to the bumper
        bool operator==(const Geometry&) const = default;
    };
    static Geometry GeometryOf(const Kit::VehicleController& car);
    // The path of one rear corner (side -1 left, +1 right) in the car's own frame, on the ground
    // plane (y 0), after the rear axle has backed `travel` metres with the front wheels at
    // `wheelAngle` degrees (positive to the right), by the car's kinematics without slip.
    static Engine::Vec3 CornerAfter(const Geometry& g, float wheelAngle, float side, float travel);

    bool Showing() const { return _showing; }

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    // Where the rear axle stands after backing: its place and heading in the car's frame.
    struct Axle {
        float x = 0, z = 0, heading = 0;
    };
    static Axle AxleAfter(const Geometry& g, float wheelAngle, float travel);
    static Engine::Vec3 Corner(const Geometry& g, const Axle& axle, float side);

    void Show(bool on);
    // The axle's places at each segment's two ends, as last worked out, and what for: the same
    // geometry and wheel angle give the same places, frame after frame.
    std::vector<std::pair<Axle, Axle>> _axles;
    Geometry _axlesFor;
    float _axlesAngle = 0, _axlesStep = -1;
    std::vector<Engine::Ref<Engine::SceneObject>> _pieces;  // left line, then right
    Engine::Ref<Kit::VehicleController> _car;
    bool _showing = true;
};

}  // namespace Ravelo::Controls
