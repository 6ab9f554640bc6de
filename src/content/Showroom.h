#pragma once
// The garage's showroom as data (assets/garage.json): the room, the turntable and the rim
// display, as boxes and cylinders in named colours. Positions and sizes are metres, angles
// degrees (Euler x, y, z); a piece's position is in its group's frame. The garage builds the
// pieces in file order and gives the groups named ShowroomStand (it carries the cars) and
// ShowroomRim (it turns under the player's finger) their motion. Groups nest at most
// ShowroomBounds::MaxDepth deep, and the file builds at most MaxCopies shapes.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"

namespace Ravelo::Scenes {

inline constexpr const char* ShowroomStand = "Stand";
inline constexpr const char* ShowroomRim = "RimDisplay";

struct ShowroomBounds {
    static constexpr int MaxDepth = 8;       // a piece of the file is depth 1, a part of it 2, ...
    static constexpr int MaxPieces = 2000;   // pieces and parts, all told
    static constexpr int MaxCopies = 20000;  // shapes once their repeats are counted
};

struct ShowroomRepeat {
    int count = 1;            // copies along this step, 1..100
    Engine::Vec3 step{0};     // metres from one copy to the next
};

struct ShowroomPiece {
    std::string name;
    std::optional<Engine::Primitive> shape;  // none: a group, an object that only holds parts
    Engine::Vec3 position{0};
    Engine::Vec3 angles{0};
    // Shapes only:
    Engine::Vec3 size{1};
    Engine::Color color = Engine::White;
    bool lamp = false;                    // drawn without shading
    std::vector<ShowroomRepeat> repeat;   // one or two steps; the first is the outer loop
    bool checker = false;                 // two steps: only the copies whose indices sum to an even number
    // Groups only:
    std::vector<ShowroomPiece> parts;
};

struct Showroom {
    std::vector<ShowroomPiece> pieces;
};

// Where each copy of a shape stands, in build order.
std::vector<Engine::Vec3> CopyPositions(const ShowroomPiece& shape);

// Reads the showroom; throws std::runtime_error naming the file, the piece and the field that is
// wrong (malformed JSON, an unknown colour or field, a figure out of its span, no Stand or rim
// group, groups nested too deep, too many pieces or copies).
Showroom ParseShowroom(const std::string& text, const std::string& file);

// assets/garage.json, or the file the environment variable names (tests try other files).
inline constexpr const char* ShowroomVariable = "PARKING_GARAGE";

}  // namespace Ravelo::Scenes
