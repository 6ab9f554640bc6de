#pragma once
// A car's body built from its style and its size: the painted shell and its glass (together one
// closed surface, wound outwards, with smooth normals broken at sharp edges), the interior seen
// through the glass, the lamps' places, and the boxes the physics uses, close to the shell.
//
// The car's frame: x across (right), y up from the ground, z forward; the shell stands
// `clearance` above the ground, its length centred on z = 0, the wheels where the physics hangs
// them (half the wheel base ahead and behind, half the track to each side).
#include <array>
#include <string>
#include <vector>

#include "bodies/BodyStyle.h"
#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"

namespace Bodies {

// What the physics gives the body: its size and where its wheels stand (metres).
struct BodyFrame {
    Engine::Vec3 size{1.8f, 1.4f, 4.2f};  // width, height, length of the shell
    float clearance = 0.2f;               // the underside above the ground
    float wheelRadius = 0.34f;
    float wheelBase = 2.6f;
    float track = 1.6f;
    float tyreWidth = 0.3f;
};

// A box in the car's frame, axis-aligned.
struct BodyBox {
    Engine::Vec3 center{0};
    Engine::Vec3 size{0};
};

// A lamp's face on the shell: its centre and size (x across, y up, z its depth).
struct LampPlace {
    Engine::Vec3 center{0};
    Engine::Vec3 size{0};
};

struct BodyShapes {
    Engine::MeshData paint;     // the shell's painted parts, the pillars and a wing
    Engine::MeshData glass;     // the windows (or an open car's windscreen)
    Engine::MeshData interior;  // the seats and the dashboard
    Engine::MeshData steeringWheel;  // a rim and its spokes about its own centre, facing +z
    Engine::Vec3 steeringWheelAt{0};  // its centre in the car's frame
    float steeringWheelTilt = 0;      // degrees it leans back from upright

    // Each pair is left, right.
    std::array<LampPlace, 2> headlights{}, taillights{}, reversingLights{}, frontIndicators{}, rearIndicators{};
    // Dark bumpers go across the lofted body's ends; a modelled body carries its own.
    bool bumpers = true;
    // Close to the shell: the physics' compound collider.
    std::vector<BodyBox> colliders;
    // The extent of the shell (the boxes' union spans the same).
    Engine::Vec3 low{0}, high{0};

    std::size_t Triangles() const { return (paint.positions.size() + glass.positions.size()) / 3; }
};

// The frame of a car of this size on these wheels: its underside where its springs carry it.
BodyFrame FrameFor(Engine::Vec3 size, float wheelRadius, float wheelBase, float track, float suspensionRest,
                   float suspensionStiffness);

// Why the frame does not fit the style ("the wheels stand outside the body: ..."), or empty.
std::string FitFault(const BodyStyle& style, const BodyFrame& frame);

// Builds the body. A frame that does not fit the style is thrown as std::runtime_error with its
// FitFault alone; the content's checks refuse such a car at start, naming its file and car.
BodyShapes BuildBody(const BodyStyle& style, const BodyFrame& frame);

}  // namespace Bodies
