/*
 * Builds triangle shapes (boxes, rings, flat caps), gives triangle lists their normals, and
 * measures whether meshes close into a shell. The shapes built here all end in Triangles::Add,
 * which drops slivers; boxes and rings pass through Outward first, which settles their winding.
 * WithNormals and CheckShell recognise a shared corner by its Weld key, since each triangle keeps
 * its own three positions and no index ties neighbours together.
 */
#include "bodies/MeshTools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

namespace Bodies {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr float Pi = 3.14159265358979f;
// Triangles under this area (square metres) are slivers left where parts of the shell meet.
constexpr float LeastArea = 1e-9f;

// Corners closer than a hundredth of a millimetre are one corner.
using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
// Rounds to a grid of 1e-5: 0.250004 and 0.249998 both give 25000. The product is taken in double,
// as a float would lose the last digits of larger coordinates.
Key Weld(Vec3 p) {
    auto q = [](float v) { return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1e5)); };
    return {q(p.x), q(p.y), q(p.z)};
}

// Serves the hash map in WithNormals. Keys that collide are still told apart by the tuple's own
// equality.
struct KeyHash {
    std::size_t operator()(const Key& k) const {
        auto [a, b, c] = k;
        return static_cast<std::size_t>(a * 73856093LL ^ b * 19349663LL ^ c * 83492791LL);
    }
};

// Orients a face of a convex piece so that it points away from the piece's centre.
void Outward(Triangles& t, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.f - inside) < 0) std::swap(b, c);
    t.Add(a, b, c);
}

// Twice the signed area of abc, positive when it turns counter-clockwise: (0,0), (1,0), (0,1)
// gives 1.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// For a counter-clockwise abc. A point on an edge is not inside, so a corner touching an ear's
// border does not block it.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

}  // namespace

void Triangles::Add(Vec3 a, Vec3 b, Vec3 c) {
    if (glm::length(glm::cross(b - a, c - a)) / 2 < LeastArea) return;
    positions.insert(positions.end(), {a, b, c});
}

void Triangles::Box(Vec3 center, Vec3 size, float pitch) {
    const float r = glm::radians(pitch), cs = std::cos(r), sn = std::sin(r);
    // Bits 0, 1 and 2 of i pick the side along x, y and z: corner 5 is +x, -y, +z before the turn.
    auto corner = [&](int i) {
        Vec3 v((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y, (i & 4 ? 0.5f : -0.5f) * size.z);
        return center + Vec3(v.x, v.y * cs - v.z * sn, v.y * sn + v.z * cs);
    };
    // Each row walks round its face, so the two triangles cut along the first-to-third diagonal do
    // not overlap. The rows' winding is mixed; Outward puts it right.
    static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : Faces) {
        Outward(*this, corner(f[0]), corner(f[1]), corner(f[2]), center);
        Outward(*this, corner(f[0]), corner(f[2]), corner(f[3]), center);
    }
}

void Triangles::Ring(Vec3 center, float radius, float tube, int sides) {
    const int around = 4;  // the tube's own cross-section: a square turned on its corner
    auto at = [&](int i, int j) {
        // at(sides, j) meets at(0, j) only up to float rounding, so the closing edge has to be
        // compared through Weld, not bit by bit.
        const float a = 2 * Pi * float(i) / float(sides), b = 2 * Pi * float(j) / float(around);
        const float r = radius + tube / 2 * std::cos(b);
        return center + Vec3(r * std::cos(a), r * std::sin(a), tube / 2 * std::sin(b));
    };
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * Pi * (float(i) + 0.5f) / float(sides);
        // A ring is not convex: measured from its centre, the faces round the hole would be turned
        // the wrong way. Each segment is oriented from the middle of its own piece of tube.
        const Vec3 mid = center + Vec3(radius * std::cos(a), radius * std::sin(a), 0);
        for (int j = 0; j < around; ++j) {
            Outward(*this, at(i, j), at(i + 1, j), at(i + 1, j + 1), mid);
            Outward(*this, at(i, j), at(i + 1, j + 1), at(i, j + 1), mid);
        }
    }
}

void Triangles::Cap(const std::vector<Vec2>& outline, float z, bool towardsPlusZ) {
    // Corners that repeat their neighbour add nothing to the outline.
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || glm::length(v - p.back()) > 1e-6f) p.push_back(v);
    while (p.size() > 1 && glm::length(p.front() - p.back()) <= 1e-6f) p.pop_back();
    // Indices into p of the corners not yet cut off; p itself stays whole.
    std::vector<std::size_t> left(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) left[i] = i;
    auto emit = [&](Vec2 a, Vec2 b, Vec2 c) {
        const Vec3 A(a, z), B(b, z), C(c, z);
        // The outline runs counter-clockwise seen from +z, so swapping two corners faces the
        // triangle to -z.
        if (towardsPlusZ) Add(A, B, C);
        else Add(A, C, B);
    };
    // Clip ears: a convex corner whose triangle holds no other corner.
    std::size_t guard = left.size() * left.size() + 8;
    // Each pass cuts one corner or stops. An L of six corners loses three ears here and leaves the
    // last triangle for the end, four in all.
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
            const Vec2 a = p[ia], b = p[ib], c = p[ic];
            // At a hollow corner the triangle would lie outside the outline; at a straight one it
            // has no area.
            if (Cross(a, b, c) <= 1e-9f) continue;
            bool empty = true;
            for (std::size_t k : left)
                if (k != ia && k != ib && k != ic && Inside(p[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            emit(a, b, c);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // only straight runs are left: nothing of area to fill
    }
    if (left.size() == 3) emit(p[left[0]], p[left[1]], p[left[2]]);
}

Engine::MeshData WithNormals(const Triangles& t, float creaseDegrees) {
    const std::size_t n = t.positions.size() / 3;
    std::vector<Vec3> face(n);
    std::unordered_map<Key, std::vector<std::size_t>, KeyHash> faces;
    faces.reserve(t.positions.size() / 4);
    for (std::size_t f = 0; f < n; ++f) {
        const Vec3 a = t.positions[3 * f], b = t.positions[3 * f + 1], c = t.positions[3 * f + 2];
        face[f] = glm::cross(b - a, c - a);  // its length weighs the face by its area
        for (int k = 0; k < 3; ++k) faces[Weld(t.positions[3 * f + k])].push_back(f);
    }
    const float cosCrease = std::cos(glm::radians(creaseDegrees));
    std::vector<Vec3> unit(n);
    // Needs faces with some area, since normalising a zero vector divides by zero. Triangles::Add
    // keeps such faces out.
    for (std::size_t f = 0; f < n; ++f) unit[f] = glm::normalize(face[f]);
    Engine::MeshData out;
    out.positions = t.positions;
    out.normals.resize(t.positions.size());
    for (std::size_t f = 0; f < n; ++f) {
        for (int k = 0; k < 3; ++k) {
            Vec3 sum(0);
            // Leaning is measured from face f, so triangles sharing a corner may get different
            // normals there. On a box with a crease of 30 degrees, a neighbouring side gives 0
            // against a limit of 0.87 and is left out: the edge stays sharp.
            for (std::size_t g : faces[Weld(t.positions[3 * f + k])])
                if (glm::dot(unit[g], unit[f]) >= cosCrease) sum += face[g];
            out.normals[3 * f + k] = glm::length(sum) > 0 ? glm::normalize(sum) : unit[f];
        }
    }
    return out;
}

ShellReport CheckShell(const std::vector<const Engine::MeshData*>& parts) {
    ShellReport r;
    // Inverted bounds, so the first corner sets both; with no triangles they stay as they are.
    r.low = Vec3(1e9f);
    r.high = Vec3(-1e9f);
    std::map<std::pair<Key, Key>, int> directed;
    for (const Engine::MeshData* m : parts) {
        for (std::size_t f = 0; f + 2 < m->positions.size(); f += 3) {
            const Vec3 a = m->positions[f], b = m->positions[f + 1], c = m->positions[f + 2];
            ++r.triangles;
            // Signed volume of the tetrahedron from the origin to the face. Over a closed shell
            // the parts outside cancel, wherever the origin lies.
            r.volume += static_cast<double>(glm::dot(a, glm::cross(b, c))) / 6.0;
            const Vec3 n = glm::cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = m->positions[f + k];
                r.low = glm::min(r.low, p);
                r.high = glm::max(r.high, p);
                // A mesh without normals adds nothing to this count.
                if (f + k < m->normals.size() && glm::dot(m->normals[f + k], n) <= 0) ++r.inwardNormals;
                const Key from = Weld(p), to = Weld(m->positions[f + (k + 1) % 3]);
                ++directed[{from, to}];
            }
        }
    }
    // A closed shell meets every edge once each way.
    for (const auto& [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        const int other = back == directed.end() ? 0 : back->second;
        // A lone triangle's edge counts 1 one way and 0 back, so it is open. Where both directions
        // occur but unequally, the edge is met under both keys and counted twice.
        if (count != other) ++r.openEdges;
    }
    return r;
}

}  // namespace Bodies
