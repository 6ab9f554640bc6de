#pragma once
// Small geometry pieces the bodies are made of: triangles gathered with their faces' winding,
// boxes and rings, caps of a flat outline, smooth normals broken at sharp edges, and the checks
// a closed shell must pass.
#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"

namespace Bodies {

// Triangles as three positions each, wound so that (b - a) x (c - a) points out of the shape.
struct Triangles {
    std::vector<Engine::Vec3> positions;
    // Appends one; a triangle of no area is left out.
    void Add(Engine::Vec3 a, Engine::Vec3 b, Engine::Vec3 c);
    void Quad(Engine::Vec3 a, Engine::Vec3 b, Engine::Vec3 c, Engine::Vec3 d) {
        Add(a, b, c);
        Add(a, c, d);
    }
    // A closed box about its centre, turned by `pitch` degrees about the x axis.
    void Box(Engine::Vec3 center, Engine::Vec3 size, float pitch = 0);
    // A closed ring about the z axis through `center`: `radius` to the tube's middle, `tube` its
    // thickness, in `sides` segments.
    void Ring(Engine::Vec3 center, float radius, float tube, int sides);
    // A flat outline (a simple polygon in the plane z = `z`, counter-clockwise seen from +z)
    // filled by clipping ears; its faces point to +z when `towardsPlusZ`, else to -z.
    void Cap(const std::vector<Engine::Vec2>& outline, float z, bool towardsPlusZ);
};

// The mesh of those triangles with normals averaged over the faces that meet at a corner and
// lean less than `creaseDegrees` from the corner's own face: smooth curves, sharp edges.
Engine::MeshData WithNormals(const Triangles& t, float creaseDegrees);

// What the closed-shell checks measure of a mesh (or of several taken together).
struct ShellReport {
    std::size_t triangles = 0;
    // Edges whose two sides do not meet a neighbour wound the other way: 0 on a closed shell.
    std::size_t openEdges = 0;
    // Corners whose normal points into its face's back side: 0 when normals face outwards.
    std::size_t inwardNormals = 0;
    double volume = 0;  // signed: positive for a shell wound outwards
    Engine::Vec3 low{0}, high{0};
};
ShellReport CheckShell(const std::vector<const Engine::MeshData*>& parts);

}  // namespace Bodies
