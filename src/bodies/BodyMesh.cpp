#include "bodies/BodyMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "bodies/BodyModel.h"
#include "bodies/MeshTools.h"

namespace Bodies {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr float Pi = 3.14159265358979f;
// The shell is a loft: cross-sections ("rings") at stations along z, each of `RingPoints`
// corners, counter-clockwise seen from the front; corner 0 is the underside's middle, `Half` the
// top's middle, and the left half mirrors the right.
constexpr int Half = 12;
constexpr int RingPoints = 2 * Half;
// Evenly spaced stations besides those at the profile's knots and round the wheel arches.
constexpr int EvenStations = 34;
constexpr int ArchStations = 10;
// How far apart the two stations of a wall (the bed's front, a cockpit's ends) stand.
constexpr float WallStep = 0.006f;
constexpr float Crown = 0.012f;  // the roof's and the lids' rise at the middle, metres
constexpr float CreaseDegrees = 38;
// The nose and the tail round off over this length (metres): the shell draws in towards its
// middle along a quarter circle, so the ends are not flat walls.
constexpr float EndRound = 0.14f;
constexpr float EndStations[] = {0.006f, 0.02f, 0.045f, 0.08f, 0.115f};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

enum class Region { Cabin, Deck, Bed, Cockpit };

// The side profile, the plan outline and the wheel arches of one body, in metres.
struct Outline {
    Outline(const BodyStyle& style, const BodyFrame& frame) : s(style), f(frame) {
        W = f.size.x, H = f.size.y, L = f.size.z;
        bottom = f.clearance;
        zN = L / 2;
        zW = zN - s.bonnet * L;
        zRF = zW - s.windscreen * L;
        zRR = zRF - s.roof * L;
        zRS = zRR - s.rearScreen * L;
        zT = -L / 2;
        yBelt = bottom + s.belt * H;
        yRoof = bottom + H;
        axles[0] = f.wheelBase / 2;
        axles[1] = -f.wheelBase / 2;
        archR = f.wheelRadius * 1.12f + 0.03f;
        const float floorShare = s.belt - s.bedDepth;
        floorBase = bottom + floorShare * H;
    }

    const BodyStyle& s;
    const BodyFrame& f;
    float W, H, L, bottom;
    float zN, zW, zRF, zRR, zRS, zT;  // nose, windscreen's foot, roof's front and rear, rear screen's foot, tail
    float yBelt, yRoof, archR, floorBase;
    float axles[2];

    // How far the shell draws in at z for the rounding of its ends: EndRound at the very end, 0
    // from EndRound in.
    float EndDraw(float z) const {
        const float d = std::min(zN - z, z - zT);
        if (d >= EndRound) return 0;
        const float u = EndRound - d;
        return EndRound - std::sqrt(std::max(0.f, EndRound * EndRound - u * u));
    }

    // The top of the profile at z.
    float Top(float z) const { return ProfileTop(z) - 0.55f * EndDraw(z); }
    // The underside at z: it tucks up into the ends.
    float Underside(float z) const { return bottom + 0.45f * EndDraw(z); }

    float ProfileTop(float z) const {
        const float belt = s.belt, nose = s.nose, tail = s.tail;
        float share;
        if (z >= zW) {
            const float t = Clamp01((zN - z) / std::max(zN - zW, 1e-3f));
            share = nose + (belt - nose) * (1 - (1 - t) * (1 - t));
        } else if (z >= zRS && s.hasRoof) {
            if (z >= zRF) share = belt + (1 - belt) * Clamp01((zW - z) / std::max(zW - zRF, 1e-3f));
            else if (z >= zRR) share = 1;
            else share = belt + (1 - belt) * Clamp01((z - zRS) / std::max(zRR - zRS, 1e-3f));
        } else if (z >= zRS) {
            share = belt;
        } else {
            const float t = Clamp01((zRS - z) / std::max(zRS - zT, 1e-3f));
            share = belt + (tail - belt) * t * t;
        }
        return bottom + share * H;
    }

    // Half the shell's width at z: narrowing to the ends, swelling over the wheels.
    float HalfWidth(float z) const {
        const float front = Clamp01((z - (zN - 0.2f * L)) / (0.2f * L));
        const float rear = Clamp01(((zT + 0.16f * L) - z) / (0.16f * L));
        float w = W / 2 * (1 - (1 - s.noseWidth) * front * front) * (1 - (1 - s.tailWidth) * rear * rear) - 0.7f * EndDraw(z);
        for (float axle : axles) {
            const float t = std::abs(z - axle) / (1.6f * archR);
            if (t < 1) w += s.archFlare * std::pow(std::cos(t * Pi / 2), 2.f);
        }
        return w;
    }

    // The shoulder at z: the belt line, or just under the top where the top dips below it.
    float Shoulder(float z) const { return std::min(yBelt, Top(z) - 0.015f); }

    // The side's lower edge at z: the underside, or the arch over a wheel.
    float Arch(float z) const {
        float y = Underside(z);
        for (float axle : axles) {
            const float dz = std::abs(z - axle);
            if (dz < archR) y = std::max(y, f.wheelRadius + std::sqrt(archR * archR - dz * dz));
        }
        return std::clamp(y, Underside(z), Shoulder(z) - 0.12f);
    }

    Region At(float z) const {
        const float e = 1e-5f;
        if (!s.hasRoof && z <= zRF - WallStep + e && z >= zRR + WallStep - e) return Region::Cockpit;
        if (s.deck == Deck::Bed && z <= zRS - WallStep + e) return Region::Bed;
        if (s.hasRoof && z >= zRS - e && z <= zW + e) return Region::Cabin;
        return Region::Deck;
    }

    // The inner wall of the wheel wells: just inside the tyres.
    float WellX(float z) const { return std::max(0.1f, std::min(f.track / 2 - f.tyreWidth / 2 - 0.05f, HalfWidth(z) - 0.12f)); }

    // The right half of the cross-section at z, from the underside's middle (0) to the top's (Half).
    std::array<Vec2, Half + 1> RightHalf(float z) const {
        std::array<Vec2, Half + 1> p{};
        const float yb = Underside(z), hw = HalfWidth(z), top = Top(z), yS = Shoulder(z);
        const float ya = Arch(z), xi = WellX(z);
        const float bevel = std::min(0.05f, (yS - ya) * 0.2f);
        p[0] = {0, yb};
        p[1] = {xi, yb};
        p[2] = {xi, ya};
        p[3] = {hw - bevel, ya};
        p[4] = {hw - 0.012f, ya + bevel};
        p[5] = {hw, ya + (yS - ya) * 0.45f};
        p[6] = {hw, ya + (yS - ya) * 0.8f};
        p[7] = {hw - 0.012f, yS - std::min(0.03f, (yS - ya) * 0.1f)};
        p[8] = {hw - 0.045f, yS};
        switch (At(z)) {
            case Region::Cabin: {
                const float k = Clamp01((top - yS) / std::max(yRoof - yS, 1e-3f));
                const float window = hw - 0.06f;
                const float roofEdge = window + (W / 2 * s.tumblehome - window) * k;
                const float round = std::min(0.05f, std::max(0.f, top - yS) * 0.35f);
                p[9] = {window, yS + 0.004f};
                p[10] = {roofEdge, top - round};
                p[11] = {std::max(0.05f, roofEdge - round - 0.01f), top};
                p[12] = {0, top + Crown};
                break;
            }
            case Region::Deck:
                p[9] = {hw - 0.1f, top};
                p[10] = {hw * 0.62f, top + Crown * 0.55f};
                p[11] = {hw * 0.3f, top + Crown * 0.88f};
                p[12] = {0, top + Crown};
                break;
            case Region::Bed:
            case Region::Cockpit: {
                // A tub: its walls stand on the shoulder, its floor clears the wheel arches.
                const float wall = At(z) == Region::Bed ? 0.07f : 0.09f;
                const float floor = std::min(std::max(floorBase, ya + 0.06f), yS - 0.08f);
                p[9] = {hw - wall, yS};
                p[10] = {hw - wall, floor};
                p[11] = {hw * 0.4f, floor};
                p[12] = {0, floor};
                break;
            }
        }
        return p;
    }

    std::array<Vec2, RingPoints> Ring(float z) const {
        const auto r = RightHalf(z);
        std::array<Vec2, RingPoints> out{};
        for (int k = 0; k <= Half; ++k) out[k] = r[k];
        for (int k = 1; k < Half; ++k) out[Half + k] = {-r[Half - k].x, r[Half - k].y};
        return out;
    }

    // The stations from the nose back: even ones, the knots, round each arch, and the walls'
    // pairs; an even station that falls close to a chosen one gives way.
    std::vector<float> Stations() const {
        std::vector<float> chosen{zN, zW, zRF, zRR, zRS, zT};
        for (float d : EndStations) chosen.insert(chosen.end(), {zN - d, zT + d});
        if (!s.hasRoof) chosen.insert(chosen.end(), {zRF - WallStep, zRR + WallStep});
        if (s.deck == Deck::Bed) chosen.push_back(zRS - WallStep);
        for (float axle : axles) {
            for (int i = 0; i <= ArchStations; ++i) chosen.push_back(axle + archR * std::cos(Pi * float(i) / ArchStations));
            chosen.push_back(axle + archR + 0.02f);
            chosen.push_back(axle - archR - 0.02f);
        }
        std::vector<float> all;
        for (float z : chosen)
            if (z <= zN && z >= zT) all.push_back(z);
        for (int i = 1; i < EvenStations; ++i) {
            const float z = zT + (zN - zT) * float(i) / EvenStations;
            const bool crowded = std::any_of(chosen.begin(), chosen.end(), [&](float c) { return std::abs(c - z) < 0.03f; });
            if (!crowded) all.push_back(z);
        }
        std::sort(all.begin(), all.end(), std::greater<>());
        all.erase(std::unique(all.begin(), all.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }), all.end());
        return all;
    }
};

Vec3 At3(Vec2 p, float z) { return {p.x, p.y, z}; }

// The band a ring edge belongs to: edge k of the right half and its mirror share one.
int Band(int k) { return k < Half ? k : RingPoints - 1 - k; }

bool Glassed(const Outline& o, int band, float z0, float z1) {
    if (!o.s.hasRoof || o.At(z0) != Region::Cabin || o.At(z1) != Region::Cabin) return false;
    const float mid = (z0 + z1) / 2;
    if (band == 9) {
        // The side windows, parted by the middle pillar.
        const float pillar = o.zRF - 0.45f * (o.zRF - o.zRR);
        return std::abs(mid - pillar) > 0.035f;
    }
    if (band == 11) return (mid < o.zW && mid > o.zRF) || (mid < o.zRR && mid > o.zRS);
    return false;
}

void Lamps(const Outline& o, BodyShapes& out) {
    const float noseW = o.HalfWidth(o.zN), tailW = o.HalfWidth(o.zT);
    const float noseY = o.bottom + (o.Top(o.zN) - o.bottom) * 0.72f;
    const float tailY = o.bottom + (o.Top(o.zT) - o.bottom) * 0.78f;
    const float front = o.zN + 0.012f, back = o.zT - 0.012f;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        out.headlights[i] = {{side * noseW * 0.6f, noseY, front}, {o.W * 0.2f, 0.09f, 0.03f}};
        out.frontIndicators[i] = {{side * noseW * 0.86f, noseY, front}, {0.07f, 0.06f, 0.03f}};
        out.taillights[i] = {{side * tailW * 0.64f, tailY, back}, {o.W * 0.17f, 0.09f, 0.03f}};
        out.reversingLights[i] = {{side * tailW * 0.35f, tailY, back}, {0.08f, 0.06f, 0.03f}};
        out.rearIndicators[i] = {{side * tailW * 0.87f, tailY, back}, {0.07f, 0.06f, 0.03f}};
    }
}

void Interior(const Outline& o, BodyShapes& out) {
    Triangles t;
    const float cabinFront = o.zRF, cabinRear = o.zRR;
    const float seatZ = cabinFront - 0.55f * (cabinFront - cabinRear);
    const float floor = o.bottom + 0.25f * (o.yBelt - o.bottom);
    const float backTop = std::min(o.yBelt + 0.32f, o.yRoof - 0.12f);
    for (float side : {-1.f, 1.f}) {
        const float x = side * o.W * 0.22f;
        t.Box({x, floor + 0.18f, seatZ}, {0.46f, 0.12f, 0.46f});
        const float backH = backTop - (floor + 0.2f);
        t.Box({x, floor + 0.2f + backH / 2, seatZ - 0.26f}, {0.44f, backH, 0.1f}, 10);
    }
    t.Box({0, o.yBelt - 0.06f, o.zW - 0.16f}, {2 * (o.HalfWidth(o.zW) - 0.12f), 0.14f, 0.3f});
    // A deck across the cabin just under the windows, from the windscreen's foot to the rear
    // screen's, above the wheel arches: the shell is seen from outside only (its inner faces are
    // culled), so through the glass this is what closes the cabin off from the road beneath.
    const float front = o.zW - 0.05f, rear = o.zRS + 0.05f;
    float inner = o.W / 2;
    for (int k = 0; k <= 8; ++k) inner = std::min(inner, o.HalfWidth(rear + (front - rear) * float(k) / 8) - 0.08f);
    t.Box({0, o.yBelt - 0.1f, (front + rear) / 2}, {2 * inner, 0.03f, front - rear});
    out.interior = WithNormals(t, CreaseDegrees);

    Triangles wheel;
    wheel.Ring({0, 0, 0}, 0.17f, 0.03f, 16);
    wheel.Box({0, 0, 0}, {0.32f, 0.035f, 0.02f});
    wheel.Box({0, -0.08f, 0}, {0.035f, 0.16f, 0.02f});
    out.steeringWheel = WithNormals(wheel, CreaseDegrees);
    out.steeringWheelAt = {-o.W * 0.22f, o.yBelt + 0.02f, seatZ + 0.42f};
    out.steeringWheelTilt = 25;
}

// Boxes close to the shell: slabs along the car up to the top (the shoulder under the glass),
// the glasshouse over the cabin, an open car's windscreen and a wing.
void Colliders(const Outline& o, BodyShapes& out) {
    std::vector<float> cuts{o.zN, (o.zN + o.zW) / 2, o.zW, o.zRF, o.zRR, o.zRS};
    if (o.zRS - o.zT > 0.6f) cuts.push_back((o.zRS + o.zT) / 2);
    cuts.push_back(o.zT);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float z0 = cuts[i], z1 = cuts[i + 1];
        if (z0 - z1 < 0.05f) continue;
        float top = 0, hw = 0;
        for (int k = 0; k <= 12; ++k) {
            const float z = z0 + (z1 - z0) * float(k) / 12;
            top = std::max(top, std::min(o.Top(z) + Crown, o.yBelt));
            hw = std::max(hw, o.HalfWidth(z));
        }
        out.colliders.push_back({{0, (o.bottom + top) / 2, (z0 + z1) / 2}, {2 * hw, top - o.bottom, z0 - z1}});
    }
    if (o.s.hasRoof) {
        const float z0 = (o.zW + o.zRF) / 2, z1 = (o.zRR + o.zRS) / 2;
        const float w = o.W * (o.s.tumblehome + 1) / 2;
        const float top = o.yRoof + Crown;
        out.colliders.push_back({{0, (o.yBelt + top) / 2, (z0 + z1) / 2}, {w, top - o.yBelt, z0 - z1}});
    } else {
        const float run = o.zW - o.zRF, rise = o.yRoof - o.yBelt;
        out.colliders.push_back({{0, o.yBelt + rise * 0.75f, o.zW - run * 0.75f},
                                 {2 * (o.HalfWidth(o.zW) - 0.1f), rise * 0.5f, run * 0.5f}});
    }
}

void Wing(const Outline& o, Triangles& paint, BodyShapes& out) {
    if (o.s.spoiler <= 0) return;
    const float z = o.zT + 0.07f * o.L, deck = o.Top(z), hw = o.HalfWidth(z);
    const Vec3 wing{0, deck + o.s.spoiler, z};
    const Vec3 size{2 * hw * 0.92f, 0.035f, 0.24f};
    paint.Box(wing, size, -8);
    for (float side : {-1.f, 1.f}) paint.Box({side * hw * 0.55f, deck + o.s.spoiler / 2, z}, {0.05f, o.s.spoiler, 0.08f});
    out.colliders.push_back({wing, {size.x, 0.06f, size.z}});
}

void OpenWindscreen(const Outline& o, Triangles& glass, Triangles& paint) {
    if (o.s.hasRoof) return;
    const float run = o.zW - o.zRF, rise = o.yRoof - o.yBelt;
    const float length = std::sqrt(run * run + rise * rise);
    const float pitch = glm::degrees(std::atan2(rise, run));
    const Vec3 centre{0, o.yBelt + rise / 2, o.zW - 0.02f - run / 2};
    const float hw = o.HalfWidth(o.zW) - 0.1f;
    glass.Box(centre, {2 * hw, 0.012f, length}, pitch);
    for (float side : {-1.f, 1.f}) paint.Box({side * hw, centre.y, centre.z}, {0.04f, 0.03f, length}, pitch);
}

// A modelled body stretched to the car: its unit box becomes the car's size over its clearance.
Vec3 Stretched(const Outline& o, Vec3 p) { return {p.x * o.W, o.bottom + p.y * o.H, p.z * o.L}; }

// The lamps on a modelled body's ends: in the band of its nose (and its tail) a little way up
// from the underside, as wide apart as that band, each set on the surface before it.
void ModelLamps(const Outline& o, const Triangles& paint, BodyShapes& out) {
    const float band = 0.25f;  // metres in from each end
    float noseLow = o.yRoof, noseHigh = o.bottom, noseW = 0, tailLow = o.yRoof, tailHigh = o.bottom, tailW = 0;
    for (const Vec3& p : paint.positions) {
        if (p.z > o.zN - band) noseLow = std::min(noseLow, p.y), noseHigh = std::max(noseHigh, p.y), noseW = std::max(noseW, std::abs(p.x));
        if (p.z < o.zT + band) tailLow = std::min(tailLow, p.y), tailHigh = std::max(tailHigh, p.y), tailW = std::max(tailW, std::abs(p.x));
    }
    const float noseY = noseLow + (noseHigh - noseLow) * 0.6f, tailY = tailLow + (tailHigh - tailLow) * 0.65f;
    // Where the surface stands at (x, y), as far out towards the end (+1 the nose, -1 the tail) as
    // the corners near that place reach; the end itself when none is near.
    auto surface = [&](float x, float y, float end) {
        float z = end > 0 ? o.zT : o.zN;
        bool found = false;
        for (const Vec3& p : paint.positions)
            if (std::abs(p.x - x) < 0.12f && std::abs(p.y - y) < 0.12f && p.z * end > 0)
                z = end > 0 ? std::max(z, p.z) : std::min(z, p.z), found = true;
        return (found ? z : (end > 0 ? o.zN : o.zT)) + end * 0.012f;
    };
    auto lamp = [&](float x, float y, float end, Vec3 size) { return LampPlace{{x, y, surface(x, y, end)}, size}; };
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        out.headlights[i] = lamp(side * noseW * 0.6f, noseY, 1, {o.W * 0.2f, 0.09f, 0.03f});
        out.frontIndicators[i] = lamp(side * noseW * 0.86f, noseY, 1, {0.07f, 0.06f, 0.03f});
        out.taillights[i] = lamp(side * tailW * 0.64f, tailY, -1, {o.W * 0.17f, 0.09f, 0.03f});
        out.reversingLights[i] = lamp(side * tailW * 0.35f, tailY, -1, {0.08f, 0.06f, 0.03f});
        out.rearIndicators[i] = lamp(side * tailW * 0.87f, tailY, -1, {0.07f, 0.06f, 0.03f});
    }
}

// Slabs along a modelled body: each as wide and as tall as the faces that reach into its run.
void ModelColliders(const Outline& o, const Triangles& all, BodyShapes& out) {
    constexpr int Slabs = 6;
    for (int i = 0; i < Slabs; ++i) {
        const float z1 = o.zT + o.L * float(i) / Slabs, z0 = o.zT + o.L * float(i + 1) / Slabs;
        float top = o.bottom, hw = 0;
        for (std::size_t f = 0; f + 2 < all.positions.size(); f += 3) {
            const Vec3 a = all.positions[f], b = all.positions[f + 1], c = all.positions[f + 2];
            if (std::max({a.z, b.z, c.z}) < z1 || std::min({a.z, b.z, c.z}) > z0) continue;
            top = std::max({top, a.y, b.y, c.y});
            hw = std::max({hw, std::abs(a.x), std::abs(b.x), std::abs(c.x)});
        }
        if (top - o.bottom < 0.05f || hw < 0.05f) continue;
        out.colliders.push_back({{0, (o.bottom + top) / 2, (z0 + z1) / 2}, {2 * hw, top - o.bottom, z0 - z1}});
    }
}

}  // namespace

BodyFrame FrameFor(Vec3 size, float wheelRadius, float wheelBase, float track, float suspensionRest,
                   float suspensionStiffness) {
    BodyFrame f;
    f.size = size;
    f.wheelRadius = wheelRadius;
    f.wheelBase = wheelBase;
    f.track = track;
    // The springs' rest length less their compression under a quarter of the weight each.
    f.clearance = std::max(0.05f, suspensionRest - 9.81f / (4 * std::max(suspensionStiffness, 1.f)));
    return f;
}

std::string FitFault(const BodyStyle& style, const BodyFrame& frame) {
    const Outline o(style, frame);
    if (frame.wheelBase / 2 + o.archR > o.L / 2 - 0.05f)
        return "the wheels stand outside the body: the wheel base is too long for its length";
    if (frame.track / 2 + frame.tyreWidth / 2 > o.W / 2 + style.archFlare + 0.06f)
        return "the wheels stand outside the body: the track is too wide for its width";
    if (2 * frame.wheelRadius + 0.08f > o.yBelt)
        return "the wheels stand outside the body: the wheels are too large for its height";
    return {};
}

BodyShapes BuildBody(const BodyStyle& style, const BodyFrame& frame) {
    if (const std::string fault = FitFault(style, frame); !fault.empty()) throw std::runtime_error(fault);
    const Outline o(style, frame);

    BodyShapes out;
    Triangles paint, glass;
    if (style.model) {
        for (const Vec3& p : style.model->paint.positions) paint.positions.push_back(Stretched(o, p));
        for (const Vec3& p : style.model->glass.positions) glass.positions.push_back(Stretched(o, p));
        Triangles all = paint;
        all.positions.insert(all.positions.end(), glass.positions.begin(), glass.positions.end());
        out.paint = WithNormals(paint, CreaseDegrees);
        out.glass = WithNormals(glass, CreaseDegrees);
        ModelLamps(o, paint, out);
        Interior(o, out);
        ModelColliders(o, all, out);
        out.bumpers = false;
        out.low = Vec3(std::numeric_limits<float>::max());
        out.high = Vec3(-std::numeric_limits<float>::max());
        for (const Vec3& p : all.positions) out.low = glm::min(out.low, p), out.high = glm::max(out.high, p);
        return out;
    }
    const std::vector<float> stations = o.Stations();
    std::vector<std::array<Vec2, RingPoints>> rings;
    rings.reserve(stations.size());
    for (float z : stations) rings.push_back(o.Ring(z));
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const float z0 = stations[i], z1 = stations[i + 1];
        for (int k = 0; k < RingPoints; ++k) {
            const int next = (k + 1) % RingPoints;
            const Vec3 a = At3(rings[i][k], z0), b = At3(rings[i][next], z0);
            const Vec3 c = At3(rings[i + 1][next], z1), d = At3(rings[i + 1][k], z1);
            Triangles& into = Glassed(o, Band(k), z0, z1) ? glass : paint;
            into.Add(a, d, c);
            into.Add(a, c, b);
        }
    }
    auto outline = [](const std::array<Vec2, RingPoints>& r) { return std::vector<Vec2>(r.begin(), r.end()); };
    paint.Cap(outline(rings.front()), stations.front(), true);
    paint.Cap(outline(rings.back()), stations.back(), false);
    Wing(o, paint, out);
    OpenWindscreen(o, glass, paint);

    out.paint = WithNormals(paint, CreaseDegrees);
    out.glass = WithNormals(glass, CreaseDegrees);
    Lamps(o, out);
    Interior(o, out);
    Colliders(o, out);
    out.low = Vec3(std::numeric_limits<float>::max());
    out.high = Vec3(-std::numeric_limits<float>::max());
    for (const Engine::MeshData* m : {&out.paint, &out.glass})
        for (const Vec3& p : m->positions) out.low = glm::min(out.low, p), out.high = glm::max(out.high, p);
    return out;
}

}  // namespace Bodies
