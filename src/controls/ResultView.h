#pragma once
// The result view: when an attempt ends (parked or failed), a plan of the bay seen from above
// with the car's footprint drawn over it, in a panel over the level's windows, and a line that
// says how well the car stands in it ("centred within 12 cm, 3° off"), which part of it is over
// the bay's lines ("rear 0.3 m over the line") or, with its centre off the bay, how far from
// the bay it stands ("outside the bay, 6.2 m from it"). The settings can turn it off.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiText.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"

namespace Ravelo::Controls {

class ResultView : public Engine::Component {
public:
    // Set by the scene: the panel (a UiRect, shown at the end), the line of text in it and the
    // part of the canvas the plan is drawn in. The plan's pieces are made at start, in the
    // panel's layer and above it.
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::UiText> label;
    Engine::Rect plan{0, 0, 200, 260};
    float border = 1.0f;  // metres round the bay in the plan
    static constexpr int Slices = 64;  // rows the footprint is drawn in

    // Where a footprint (width, length) stands against a bay, on the ground plane.
    struct Placement {
        float offset = 0;    // metres between the centres
        float angle = 0;     // degrees between the axes, either way round (0..90)
        float over = 0;      // metres the footprint reaches past the bay's lines (0 inside)
        std::string part;    // what reaches furthest over: "front", "rear", "left side", "right side"
        bool centreInside = true;  // the car's centre lies on the bay
    };
    static Placement Measure(Engine::Vec3 carPos, Engine::Quat carRot, Engine::Vec2 carSize, Engine::Vec3 bayPos,
                             Engine::Quat bayRot, Engine::Vec2 baySize);
    static std::string Describe(const Placement& p);

    bool Showing() const { return _shown; }
    // The canvas rectangles of the footprint's rows as last drawn (empty rows left out).
    std::vector<Engine::Rect> FootprintRows() const;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void Show(bool on);
    void Present(const Kit::ParkingLevel& level, const Kit::VehicleController& car);

    Engine::Ref<Kit::VehicleController> _car;
    std::vector<Engine::Ref<Engine::SceneObject>> _rows;
    bool _shown = true;
    bool _presented = false;
};

}  // namespace Ravelo::Controls
