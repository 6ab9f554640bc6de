#pragma once
// The kinds of prop as data (assets/props.json): what a cone, a bin, a barrier or a box is made
// of, how heavy it is, its hit sounds and its dust. A level's or the city's prop names its kind;
// the name is looked up once, when the file is read, and the prop keeps the kind's index.
//
//   {"props": [{"kind": "cone", "name": "Cone", "size": [0.45, 0.75, 0.45], "mass": 3,
//               "color": [1, 0.42, 0.05], "hits": [1.6, 1.35], "hitSeconds": 0.35,
//               "dust": {"color": [0.7, 0.66, 0.6], "seconds": 0.5},
//               "parts": [{"name": "ConeBody", "shape": "cylinder", "position": [0, 0.3, 0],
//                          "size": [0.3, 0.52, 0.3], "paint": "body"}]}]}
//
// "size" is the solid collider's box (metres; it stands on the ground), "hits" the pitch of each
// hit clip, played one per hit in order, "paint" of a part "body" (the kind's colour) or
// "stripe" (white).
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"

namespace Ravelo::Game {

struct PropPart {
    std::string name;
    Engine::Primitive shape = Engine::Primitive::Box;
    Engine::Vec3 position{0};  // in the prop's frame, metres
    Engine::Vec3 size{1};
    bool stripe = false;  // white instead of the kind's colour
};

struct PropKind {
    std::string kind;  // as the level and city files name it: "cone"
    std::string name;  // the objects' name: "Cone0", "Cone1", ...
    Engine::Vec3 size{1};
    float mass = 1;  // kilograms
    Engine::Color color = Engine::White;
    std::vector<float> hits;  // one hit clip each, its pitch
    float hitSeconds = 0.35f;
    Engine::Color dust{0.7f, 0.66f, 0.6f, 1};
    float dustSeconds = 0.5f;
    std::vector<PropPart> parts;
};

struct PropTable {
    std::vector<PropKind> kinds;

    static constexpr int MaxKinds = 64;
    static constexpr int MaxParts = 16;
    static constexpr int MaxHits = 8;

    // The index of a kind by its name, or -1.
    int Find(const std::string& kind) const;
    // "cone, barrier, bin, box", for messages.
    std::string Names() const;
};

// A prop placed in a level or the city.
struct PropData {
    int kind = 0;  // index in the prop table
    Engine::Vec2 position{0};
    float heading = 0;  // degrees
    float height = 0;   // metres above the ground under it
};

PropTable ParsePropTable(const std::string& text, const std::string& file);

// assets/props.json, or the file the environment variable names.
inline constexpr const char* PropsVariable = "PARKING_PROPS";

}  // namespace Ravelo::Game
