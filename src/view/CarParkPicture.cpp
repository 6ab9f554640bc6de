// The loading screen's backdrop: an open car park at dusk seen from above, one 1280 x 720 tile
// (canvas units, y up). Two rows of bays face each other across the aisle, each against a kerb
// and a strip of pavement with lamps; the aisle between them stays plain asphalt, for the title
// and the bar drawn over it. Everything runs across the whole tile or keeps off its left and right
// edges, so tiles laid side by side meet without a seam.
#include <cmath>

#include "view/Pictures.h"

namespace View {

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vec2;

constexpr float Width = 1280, Height = 720;

// Metres to units: a bay is 2.4 m by 4.7 m.
constexpr float BayWidth = 80, BayDepth = 150;
constexpr float LineWidth = 4;
// The bays' side lines stand at FirstLine + k * BayWidth; none meets the tile's edges.
constexpr float FirstLine = 40;
constexpr int Lines = 16;

// The rows, from the bottom: pavement, kerb, bays; the top row mirrors it.
constexpr float Pavement = 22, Kerb = 8;
constexpr float LowBays = Pavement + Kerb, HighBays = Height - Pavement - Kerb - BayDepth;

constexpr Color Asphalt{0.15f, 0.16f, 0.19f, 1};
constexpr Color Slabs{0.25f, 0.25f, 0.27f, 1};
constexpr Color SlabJoint{0.20f, 0.20f, 0.22f, 1};
constexpr Color KerbStone{0.40f, 0.40f, 0.42f, 1};
constexpr Color Paint{0.78f, 0.78f, 0.74f, 1};
constexpr Color WornPaint{0.78f, 0.78f, 0.74f, 0.35f};
constexpr Color Stain{0, 0, 0, 0.14f};
constexpr Color Shadow{0, 0, 0, 0.38f};
constexpr Color Glass{0.07f, 0.10f, 0.15f, 1};
constexpr Color HeadLamp{0.90f, 0.88f, 0.76f, 1};
constexpr Color TailLamp{0.62f, 0.07f, 0.05f, 1};
constexpr Color LampLight{1.0f, 0.78f, 0.45f, 0.032f};
constexpr Color LampHead{0.98f, 0.90f, 0.70f, 1};

// The catalogue's paints and a silver, the common colour of a car park.
constexpr Color Red{0.85f, 0.12f, 0.10f, 1}, Blue{0.15f, 0.30f, 0.75f, 1}, White{0.90f, 0.90f, 0.88f, 1},
    Orange{0.95f, 0.55f, 0.05f, 1}, Green{0.10f, 0.55f, 0.30f, 1}, Purple{0.55f, 0.05f, 0.60f, 1},
    Black{0.08f, 0.08f, 0.09f, 1}, Silver{0.55f, 0.57f, 0.60f, 1};

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Triangles Rounded(const Rect& r) {
    Triangles t;
    Sprites::Build("rounded", r, t);
    return t;
}

Triangles Rectangle(const Rect& r) {
    Triangles t;
    AddRect(r, t);
    return t;
}

Triangles Ellipse(Vec2 centre, Vec2 radii) {
    Triangles t;
    AddFan(centre, EllipseRing({centre.x - radii.x, centre.y - radii.y, 2 * radii.x, 2 * radii.y}, 24), t);
    return t;
}

Triangles Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    Triangles t;
    AddFan((a + b + c + d) / 4.f, {a, b, c, d}, t);
    return t;
}

// A car from above, 2 m by 4.4 m, its nose along +y before it is turned by `degrees`
// (anticlockwise) about its centre.
void AddCar(Picture& p, Vec2 centre, float degrees, Color body) {
    const float a = degrees * 3.14159265f / 180;
    const float c = std::cos(a), s = std::sin(a);
    auto put = [&](Triangles t, Color colour, Vec2 shift = Vec2(0)) {
        for (Vec2& q : t) q = centre + shift + Vec2{q.x * c - q.y * s, q.x * s + q.y * c};
        // Parts of one colour in a row share a layer: fewer layers to lay out every frame.
        Layer* last = p.layers.empty() ? nullptr : &p.layers.back();
        if (last && last->color.r == colour.r && last->color.g == colour.g && last->color.b == colour.b &&
            last->color.a == colour.a)
            last->tris.insert(last->tris.end(), t.begin(), t.end());
        else
            p.layers.push_back({colour, std::move(t)});
    };
    // The low sun throws the shadow down and to the right.
    put(Rounded({-32, -69, 64, 138}), Shadow, {5, -5});
    put(Rounded({-30, -67, 60, 134}), body);
    // Windscreen, side windows and rear window round the roof.
    put(Quad({-26, 14}, {26, 14}, {22, 34}, {-22, 34}), Glass);
    put(Rectangle({-28, -20, 4, 32}), Glass);
    put(Rectangle({24, -20, 4, 32}), Glass);
    put(Quad({-23, -36}, {23, -36}, {24, -22}, {-24, -22}), Glass);
    put(Rounded({-24, -22, 48, 36}), Darker(body, 0.82f));
    // Mirrors, lamps.
    put(Rectangle({-36, 12, 6, 5}), Darker(body, 0.7f));
    put(Rectangle({30, 12, 6, 5}), Darker(body, 0.7f));
    put(Rectangle({-26, 60, 12, 5}), HeadLamp);
    put(Rectangle({14, 60, 12, 5}), HeadLamp);
    put(Rectangle({-26, -65, 11, 4}), TailLamp);
    put(Rectangle({15, -65, 11, 4}), TailLamp);
}

// A strip of pavement slabs with their joints, and the kerb on its aisle side.
void AddPavement(Picture& p, float y, float kerbY) {
    p.layers.push_back({Slabs, Rectangle({0, y, Width, Pavement})});
    Triangles joints;
    for (float x = 20; x < Width; x += 40) AddRect({x, y, 2, Pavement}, joints);
    p.layers.push_back({SlabJoint, std::move(joints)});
    p.layers.push_back({KerbStone, Rectangle({0, kerbY, Width, Kerb})});
}

// A row of bays: the side lines, a stain where cars stand in the empty ones.
void AddBays(Picture& p, float y, const bool (&taken)[Lines - 1]) {
    Triangles lines, stains;
    for (int k = 0; k < Lines; ++k) AddRect({FirstLine + k * BayWidth - LineWidth / 2, y, LineWidth, BayDepth}, lines);
    for (int k = 0; k + 1 < Lines; ++k)
        if (!taken[k]) {
            auto e = Ellipse({FirstLine + (k + 0.5f) * BayWidth, y + BayDepth / 2}, {20, 42});
            stains.insert(stains.end(), e.begin(), e.end());
        }
    p.layers.push_back({Paint, std::move(lines)});
    p.layers.push_back({Stain, std::move(stains)});
}

// A lamp on the pavement and the pool of warm light it throws on the bays.
void AddLamp(Picture& p, Vec2 at, float towards) {
    // Rings of faint light, one inside the other, brighten towards the lamp.
    for (float share : {1.f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f})
        p.layers.push_back({LampLight, Ellipse({at.x, at.y + towards * 30 * share}, {130 * share, 95 * share})});
    p.layers.push_back({{LampHead.r, LampHead.g, LampHead.b, 0.3f}, Ellipse(at, {10, 10})});
    p.layers.push_back({LampHead, Ellipse(at, {5, 5})});
}

// A one-way arrow painted on the aisle, pointing left: between the loading label and the
// tagline, where no text lies over it.
void AddArrow(Triangles& out, float x) {
    constexpr float y = 317, length = 120, shaft = 10, head = 34, headLength = 36;
    AddRect({x - length / 2 + headLength, y - shaft / 2, length - headLength, shaft}, out);
    auto tip = Quad({x - length / 2, y}, {x - length / 2 + headLength, y - head / 2}, {x - length / 2 + headLength, y},
                    {x - length / 2 + headLength, y + head / 2});
    out.insert(out.end(), tip.begin(), tip.end());
}

float BayCentre(int k) { return FirstLine + (k + 0.5f) * BayWidth; }

}  // namespace

Picture CarParkPicture() {
    Picture p;
    p.size = {Width, Height};
    p.layers.push_back({Asphalt, Rectangle({0, 0, Width, Height})});

    Triangles arrows;
    for (float x : {320.f, 960.f}) AddArrow(arrows, x);
    p.layers.push_back({WornPaint, std::move(arrows)});

    AddPavement(p, 0, Pavement);
    AddPavement(p, Height - Pavement, HighBays + BayDepth);

    // Which bays hold a car, from the left; the last bay of a row runs over the tile's edge and
    // stays empty.
    constexpr bool Low[Lines - 1] = {1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0};
    constexpr bool High[Lines - 1] = {0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    AddBays(p, LowBays, Low);
    AddBays(p, HighBays, High);

    // Most cars stand nose to the kerb in the low row and have backed in up top; one is still
    // turning into its bay.
    const Color lowPaints[] = {Red, Silver, Blue, White, Green, Black, Orange, Silver};
    const Color highPaints[] = {Blue, Silver, Purple, Red, White, Black, Silver};
    int n = 0;
    for (int k = 0; k + 1 < Lines; ++k)
        if (Low[k]) AddCar(p, {BayCentre(k) + (k % 3 - 1) * 3.f, LowBays + 80}, (k == 5 ? 0 : 180) + (k % 2 ? 1.5f : -1), lowPaints[n++]);
    n = 0;
    for (int k = 0; k + 1 < Lines; ++k)
        if (High[k]) AddCar(p, {BayCentre(k) + (k % 2 ? 2.f : -2.f), HighBays + 75}, (k % 4 == 1 ? 0 : 180) - 1 + k % 3, highPaints[n++]);
    AddCar(p, {BayCentre(13) - 6, HighBays + 60}, 12, Green);

    // The pools of light keep off the tile's edges.
    for (float x : {160.f, 480.f, 800.f, 1120.f}) AddLamp(p, {x, Pavement / 2}, 1);
    for (float x : {180.f, 500.f, 820.f, 1140.f}) AddLamp(p, {x, Height - Pavement / 2}, -1);
    return p;
}

}  // namespace View
