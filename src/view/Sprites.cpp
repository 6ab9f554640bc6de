/*
 * Builds flat shapes as lists of triangles, three points each, and cuts such lists down to part of
 * their area. Shape functions, kept by name in one shared registry, append to the caller's list;
 * many make a ring of points first and hand it to AddFan for a filled shape or AddOutline for a
 * band. The clipping functions replace a finished list in place, so they run after the shapes are
 * built and cut everything in it. Here y grows upwards.
 */
#include "view/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace View {

using Engine::Rect;
using Engine::Vec2;

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float MaxCorner = 18;  // canvas units

void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Triangles& out) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// A square of side min(w, h) centred in r: shapes that must not stretch.
Rect Square(const Rect& r) {
    float s = std::min(r.w, r.h);
    return {r.x + (r.w - s) / 2, r.y + (r.h - s) / 2, s, s};
}

// Ten points anticlockwise from the top, tips at even i and notches at odd i. In a square of side
// 100 the tips lie 50 from the centre and the notches 22.5, and the whole ring sits 2.5 lower.
std::vector<Vec2> StarRing(const Rect& r) {
    Rect q = Square(r);
    Vec2 c = q.Center();
    float outer = q.w / 2, inner = outer * 0.45f;
    std::vector<Vec2> ring;
    for (int i = 0; i < 10; ++i) {
        float a = Pi / 2 + i * Pi / 5;
        float rad = i % 2 ? inner : outer;
        ring.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a) - outer * 0.05f});
    }
    return ring;
}

std::vector<Vec2> RoundedRing(const Rect& r, float radius) {
    // Arcs on one side would cross if the radius passed half that side. At exactly half, two arcs
    // meet in a repeated point, which adds only an empty triangle to a fan.
    radius = std::min({radius, r.w / 2, r.h / 2});
    std::vector<Vec2> ring;
    // The order matters: corner c gets the arc that starts at c quarter turns, so the ring runs
    // anticlockwise from the top right without crossing itself.
    const Vec2 corners[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 6; ++i) {
            float a = c * Pi / 2 + i * (Pi / 2) / 6;
            ring.push_back({corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
        }
    return ring;
}

void AddArrow(const Rect& r, bool left, Triangles& out) {
    Rect q = Square(r);
    float headW = q.w * 0.55f, shaftH = q.h * 0.32f;
    float tip = left ? q.x : q.x + q.w;
    float base = left ? q.x + headW : q.x + q.w - headW;
    float tail = left ? q.x + q.w : q.x;
    float cy = q.y + q.h / 2;
    AddTriangle({tip, cy}, {base, q.y + q.h * 0.95f}, {base, q.y + q.h * 0.05f}, out);
    // The tail lies left or right of the base depending on the direction, hence min and abs. In a
    // square of side 100 pointing left, the head spans 0 to 55 and the shaft 55 to 100.
    AddRect({std::min(base, tail), cy - shaftH / 2, std::abs(tail - base), shaftH}, out);
}

// The same arrow turned a quarter: the tip at the top or the bottom.
void AddArrowVertical(const Rect& r, bool up, Triangles& out) {
    Rect q = Square(r);
    float headH = q.h * 0.55f, shaftW = q.w * 0.32f;
    float tip = up ? q.y + q.h : q.y;
    float base = up ? q.y + q.h - headH : q.y + headH;
    float tail = up ? q.y : q.y + q.h;
    float cx = q.x + q.w / 2;
    AddTriangle({cx, tip}, {q.x + q.w * 0.05f, base}, {q.x + q.w * 0.95f, base}, out);
    AddRect({cx - shaftW / 2, std::min(base, tail), shaftW, std::abs(tail - base)}, out);
}

void AddLock(const Rect& r, Triangles& out) {
    Rect q = Square(r);
    Rect body{q.x + q.w * 0.15f, q.y, q.w * 0.7f, q.h * 0.55f};
    AddFan(body.Center(), RoundedRing(body, q.w * 0.08f), out);
    // The shackle: a half ring over the body.
    Vec2 c{q.x + q.w / 2, body.y + body.h};
    float rad = q.w * 0.24f, width = q.w * 0.1f;
    std::vector<Vec2> arc;
    for (int i = 0; i <= 16; ++i) {
        float a = Pi * i / 16;
        // The arc is raised to leave room for straight legs. In a square of side 100 the body ends
        // at 55, the arc starts at 67 and its outer edge tops out at 67 + 24 + 5 = 96.
        arc.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a) + q.h * 0.12f});
    }
    // The arc runs from right to left, so the right leg's foot goes in front and the left one's at
    // the end.
    arc.insert(arc.begin(), Vec2{c.x + rad, c.y});
    arc.push_back({c.x - rad, c.y});
    for (std::size_t i = 0; i + 1 < arc.size(); ++i) {
        Vec2 d = glm::normalize(arc[i + 1] - arc[i]);
        Vec2 n{-d.y * width / 2, d.x * width / 2};
        AddTriangle(arc[i] + n, arc[i] - n, arc[i + 1] - n, out);
        AddTriangle(arc[i] + n, arc[i + 1] - n, arc[i + 1] + n, out);
    }
}

// The map is made on the first call, so shapes can be registered at any time, even while other
// static objects are being set up.
std::map<std::string, Sprites::Shape>& Registry() {
    static std::map<std::string, Sprites::Shape> shapes{
        {"star", [](const Rect& r, Triangles& o) { AddFan(Square(r).Center(), StarRing(r), o); }},
        {"star-empty", [](const Rect& r, Triangles& o) { AddOutline(StarRing(r), Square(r).w * 0.07f, o); }},
        {"lock", AddLock},
        {"arrow-left", [](const Rect& r, Triangles& o) { AddArrow(r, true, o); }},
        {"arrow-right", [](const Rect& r, Triangles& o) { AddArrow(r, false, o); }},
        {"arrow-up", [](const Rect& r, Triangles& o) { AddArrowVertical(r, true, o); }},
        {"arrow-down", [](const Rect& r, Triangles& o) { AddArrowVertical(r, false, o); }},
        {"circle", [](const Rect& r, Triangles& o) { AddFan(r.Center(), EllipseRing(r), o); }},
        // The rim of the steering wheel: a ring an eighth of its size wide.
        {"ring",
         [](const Rect& r, Triangles& o) {
             // AddOutline spreads the band to both sides of the ring, so the ring is drawn in by
             // half the width. For a 100 unit square the band lies between radius 38 and 50.
             const float w = std::min(r.w, r.h) * 0.12f;
             AddOutline(EllipseRing({r.x + w / 2, r.y + w / 2, r.w - w, r.h - w}), w, o);
         }},
        // Buttons and panels alike: the corners round off a quarter of the short side, never
        // more than MaxCorner, so a large window keeps square-ish corners.
        {"rounded",
         [](const Rect& r, Triangles& o) {
             AddFan(r.Center(), RoundedRing(r, std::min(std::min(r.w, r.h) * 0.25f, MaxCorner)), o);
         }},
    };
    return shapes;
}

// Keeps the part of a polygon where dot(n, p) <= d.
std::vector<Vec2> ClipPolygon(const std::vector<Vec2>& poly, Vec2 n, float d) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float da = glm::dot(n, a) - d, db = glm::dot(n, b) - d;
        if (da <= 0) out.push_back(a);
        // Only edges with ends strictly on opposite sides get a new point; an end on the line was
        // already kept, and would otherwise appear twice. With da = -1 and db = 3 the cut is a
        // quarter of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

template <class Clip> void ClipEach(Triangles& tris, Clip clip) {
    Triangles out;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        std::vector<Vec2> poly = clip({tris[i], tris[i + 1], tris[i + 2]});
        // The clipped piece is convex, so a fan from its first corner fills it: five corners give
        // three triangles, fewer than three give none.
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) AddTriangle(poly[0], poly[k], poly[k + 1], out);
    }
    tris = std::move(out);
}

}  // namespace

// A name already in use, a built-in one included, gets the new shape.
void Sprites::Register(const std::string& name, Shape shape) { Registry()[name] = std::move(shape); }

bool Sprites::Has(const std::string& name) { return Registry().count(name) > 0; }

void Sprites::Build(const std::string& name, const Rect& r, Triangles& out) {
    auto it = Registry().find(name);
    // An unknown name still draws something: the plain rectangle.
    if (it == Registry().end())
        AddRect(r, out);
    else
        it->second(r, out);
}

void AddRect(const Rect& r, Triangles& out) {
    AddTriangle({r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, out);
    AddTriangle({r.x, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, out);
}

// The last point is joined to the first, so rings need not repeat it. Every ring point must be
// visible from the centre, or triangles overlap.
void AddFan(Vec2 centre, const std::vector<Vec2>& ring, Triangles& out) {
    for (std::size_t i = 0; i < ring.size(); ++i) AddTriangle(centre, ring[i], ring[(i + 1) % ring.size()], out);
}

void AddOutline(const std::vector<Vec2>& ring, float width, Triangles& out) {
    // Offsets each corner along its angle bisector so the band keeps its width at the corners.
    std::size_t n = ring.size();
    std::vector<Vec2> inner(n), outer(n);
    Vec2 centre{0};
    for (auto p : ring) centre += p / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 away = ring[i] - centre;
        float len = glm::length(away);
        // A point lying on the ring's mean centre has no direction; it stays put instead of
        // dividing by zero.
        Vec2 dir = len > 0 ? away / len : Vec2(0);
        outer[i] = ring[i] + dir * (width / 2);
        inner[i] = ring[i] - dir * (width / 2);
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        AddTriangle(inner[i], outer[i], outer[j], out);
        AddTriangle(inner[i], outer[j], inner[j], out);
    }
}

std::vector<Vec2> EllipseRing(const Rect& r, int segments) {
    std::vector<Vec2> ring;
    Vec2 c = r.Center();
    for (int i = 0; i < segments; ++i) {
        float a = 2 * Pi * i / segments;
        ring.push_back({c.x + r.w / 2 * std::cos(a), c.y + r.h / 2 * std::sin(a)});
    }
    return ring;
}

void ClipHorizontal(Triangles& tris, float maxX) {
    ClipEach(tris, [&](const std::vector<Vec2>& p) { return ClipPolygon(p, {1, 0}, maxX); });
}

void ClipRadial(Triangles& tris, Vec2 centre, float amount) {
    amount = Engine::Clamp01(amount);
    if (amount >= 1) return;
    Triangles kept;
    // The sector is cut into wedges of at most a quarter turn; each is convex, two half planes.
    for (float from = 0; from < amount - 1e-6f; from += 0.25f) {
        float to = std::min(amount, from + 0.25f);
        // Angles clockwise from twelve o'clock.
        auto dir = [](float turn) { return Vec2{std::sin(2 * Pi * turn), std::cos(2 * Pi * turn)}; };
        Vec2 d0 = dir(from), d1 = dir(to);
        // Keep points clockwise of d0 and anticlockwise of d1.
        Vec2 n0{-d0.y, d0.x}, n1{d1.y, -d1.x};
        // Each wedge is cut from a fresh copy of the whole list, as clipping overwrites its input.
        Triangles wedge = tris;
        ClipEach(wedge, [&](const std::vector<Vec2>& p) {
            auto q = ClipPolygon(p, n0, glm::dot(n0, centre));
            return q.empty() ? q : ClipPolygon(q, n1, glm::dot(n1, centre));
        });
        kept.insert(kept.end(), wedge.begin(), wedge.end());
    }
    tris = std::move(kept);
}

void ClipToRect(Triangles& tris, const Rect& r) {
    const auto inside = [&](Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; };
    if (std::all_of(tris.begin(), tris.end(), inside)) return;
    // A triangle cut by the four edges keeps at most seven corners.
    struct Polygon {
        // Each cut of a convex polygon adds at most one corner, so 3 + 4 fits in the fixed array
        // and no cut needs the heap.
        std::array<Vec2, 8> p;
        std::size_t n = 0;
    };
    const auto cut = [](const Polygon& in, Vec2 normal, float d) {
        Polygon out;
        for (std::size_t i = 0; i < in.n; ++i) {
            const Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
            const float da = glm::dot(normal, a) - d, db = glm::dot(normal, b) - d;
            if (da <= 0) out.p[out.n++] = a;
            if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.p[out.n++] = a + (b - a) * (da / (da - db));
        }
        return out;
    };
    Triangles out;
    out.reserve(tris.size());
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        const Vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        // Most triangles lie wholly inside or wholly outside; only those across an edge are cut.
        if (hi.x <= r.x || lo.x >= r.x + r.w || hi.y <= r.y || lo.y >= r.y + r.h) continue;
        // Both corners of the bounding box being inside proves that all three points are.
        if (inside(lo) && inside(hi)) {
            out.insert(out.end(), {a, b, c});
            continue;
        }
        Polygon q{{a, b, c}, 3};
        // The left and bottom edges use negated normals, since cut keeps the side where the dot
        // product is at most d: -x <= -r.x means x >= r.x.
        q = cut(q, {1, 0}, r.x + r.w);
        q = cut(q, {-1, 0}, -r.x);
        q = cut(q, {0, 1}, r.y + r.h);
        q = cut(q, {0, -1}, -r.y);
        for (std::size_t k = 1; k + 1 < q.n; ++k) AddTriangle(q.p[0], q.p[k], q.p[k + 1], out);
    }
    tris = std::move(out);
}

// Winding does not matter because of the abs, and overlapping triangles count each time.
float Area(const Triangles& tris) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

}  // namespace View
