#pragma once
// The named sprites of the scenes, drawn as flat vector shapes in a UI rect. Unknown names draw
// as the plain rect, so a scene naming a new sprite still shows something where it belongs.
// Add a shape with Sprites::Register.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace View {

// A triangle list in canvas coordinates: every three points make one triangle.
using Triangles = std::vector<Engine::Vec2>;

class Sprites {
public:
    using Shape = std::function<void(const Engine::Rect& r, Triangles& out)>;

    static void Register(const std::string& name, Shape shape);
    static bool Has(const std::string& name);
    // Appends the sprite's triangles filling r; an empty or unknown name gives the rect.
    static void Build(const std::string& name, const Engine::Rect& r, Triangles& out);
};

// Shape helpers for sprites.
void AddRect(const Engine::Rect& r, Triangles& out);
// A convex or centre-visible polygon, fanned from its centre.
void AddFan(Engine::Vec2 centre, const std::vector<Engine::Vec2>& ring, Triangles& out);
// A closed outline of the given width, centred on the ring's points.
void AddOutline(const std::vector<Engine::Vec2>& ring, float width, Triangles& out);
std::vector<Engine::Vec2> EllipseRing(const Engine::Rect& r, int segments = 48);

// Fill amount: keeps what lies left of maxX (a bar filling from the left).
void ClipHorizontal(Triangles& tris, float maxX);
// Fill amount: keeps the sector of `amount` of a full turn around the centre, clockwise from
// twelve o'clock (an emptying circle as the amount falls).
void ClipRadial(Triangles& tris, Engine::Vec2 centre, float amount);
// Keeps what lies inside r.
void ClipToRect(Triangles& tris, const Engine::Rect& r);

float Area(const Triangles& tris);

}  // namespace View
