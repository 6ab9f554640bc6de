// The blocks between the streets, by kind.
#include <cmath>

#include "scenes/city/CityPieces.h"

namespace Ravelo::Scenes::City {

namespace {

using Engine::Vec2;
using Engine::Vec3;

constexpr float BayWidth = 2.7f, BayLength = 5.2f, Aisle = 7;
constexpr float CarParkTaken = 0.1f, DeckTaken = 0.25f;
constexpr float DeckHeight = DeckShape::Height, DeckThickness = DeckShape::Thickness, RampRun = DeckShape::RampRun,
                RampWidth = DeckShape::RampWidth;

CityRect Shrunk(const CityRect& r, float by) { return {r.min + Vec2(by), r.max - Vec2(by)}; }

// Rows of buildings along the sides named (n, e, s, w) of rect, fronts on its edges.
void Rows(Builder& b, const CityRect& r, const std::string& sides, float baseY, const CityBlock& k, std::uint32_t seed) {
    auto has = [&](char c) { return sides.find(c) != std::string::npos; };
    const float d = BuildingDepth;
    const float zFrom = r.min.y + (has('s') ? d : 0), zTo = r.max.y - (has('n') ? d : 0);
    if (has('n')) b.BuildingRow({r.min.x, r.max.y}, {r.max.x, r.max.y}, {0, -1}, baseY, k.floorsMin, k.floorsMax, seed);
    if (has('s'))
        b.BuildingRow({r.min.x, r.min.y}, {r.max.x, r.min.y}, {0, 1}, baseY, k.floorsMin, k.floorsMax, seed + 1, k.gap);
    if (has('w')) b.BuildingRow({r.min.x, zFrom}, {r.min.x, zTo}, {1, 0}, baseY, k.floorsMin, k.floorsMax, seed + 2);
    if (has('e')) b.BuildingRow({r.max.x, zFrom}, {r.max.x, zTo}, {-1, 0}, baseY, k.floorsMin, k.floorsMax, seed + 3);
}

// Double rows of bays back to back with an aisle between them, from z0 up to z1.
void BayRows(Builder& b, float x0, float x1, float z0, float z1, float baseY, std::uint32_t seed, float taken) {
    const int count = static_cast<int>((x1 - x0) / BayWidth);
    const float start = (x0 + x1 - count * BayWidth) / 2;
    std::uint32_t row = 0;
    for (float z = z0; z + 2 * BayLength <= z1; z += 2 * BayLength + Aisle) {
        b.BayRow({start, z}, {1, 0}, {0, 1}, count, BayWidth, BayLength, baseY, seed + 100 * row++, taken);
        b.BayRow({start, z + 2 * BayLength}, {1, 0}, {0, -1}, count, BayWidth, BayLength, baseY, seed + 100 * row++,
                 taken);
    }
}

void Park(Builder& b, const CityRect& inner, std::uint32_t seed) {
    const Vec2 c = inner.Center(), s = inner.Size();
    b.Box("Grass", {c.x, PavementHeight / 2, c.y}, {s.x, PavementHeight, s.y}, b.m.grass);
    b.Solid("GrassCollider", {c.x, PavementHeight / 2, c.y}, {s.x, PavementHeight, s.y});
    // Two paths across, a little above the grass.
    const float pathY = PavementHeight + 0.02f, path = 4;
    b.Box("Path", {c.x, pathY / 2, c.y}, {s.x, pathY, path}, b.m.pavement);
    const float arm = (s.y - path) / 2;  // the crossing path in two arms, not lying over the first
    for (float side : {-1.f, 1.f})
        b.Box("Path", {c.x, pathY / 2, c.y + side * (path + arm) / 2}, {path, pathY, arm}, b.m.pavement);
    std::uint32_t i = 0;
    for (float x = inner.min.x + 6; x < inner.max.x - 4; x += 14)
        for (float z = inner.min.y + 6; z < inner.max.y - 4; z += 14) {
            ++i;
            if (std::abs(x - c.x) < 5 || std::abs(z - c.y) < 5 || Hash01(seed, i) < 0.2f) continue;
            b.Tree({x + 3 * Hash01(seed, i + 1000) - 1.5f, z + 3 * Hash01(seed, i + 2000) - 1.5f}, PavementHeight);
        }
    for (float t = 10; t < s.x / 2 - 6; t += 16)
        for (float side : {-1.f, 1.f}) {
            b.Bench({c.x + side * t, c.y + path / 2 + 0.8f}, PavementHeight, 180);
            b.Bench({c.x - path / 2 - 0.8f, c.y + side * t}, PavementHeight, 90);
        }
}

void Yard(Builder& b, const CityRect& inner, const CityBlock& k, std::uint32_t seed) {
    Rows(b, inner, k.sides, 0, k, seed);
    // Containers stacked along the north side of an open yard.
    if (k.sides.find('n') != std::string::npos) return;
    for (float x = inner.min.x + 6; x < inner.max.x - 30; x += 3.2f) {
        const Vec2 at{x, inner.max.y - 5};
        if (b.city.InClearArea(at)) continue;
        const auto i = static_cast<std::uint32_t>(x - inner.min.x);
        const int high = 1 + static_cast<int>(2 * Hash01(seed, i));
        for (int level = 0; level < high; ++level)
            b.Box("Container", {at.x, 1.3f + 2.6f * level, at.y}, {2.5f, 2.6f, 6.1f},
                  b.m.containers[static_cast<std::size_t>(Hash01(seed, i + 50u * level) * b.m.containers.size())]);
        b.Solid("ContainerCollider", {at.x, 1.3f, at.y}, {2.5f, 2.6f, 6.1f});
    }
}

// A deck on pillars at the north of the lot, a ramp up to it from the south, bays on both levels.
void Deck(Builder& b, const CityRect& inner, const DeckShape& deck, std::uint32_t seed) {
    const float x0 = deck.floor.min.x, x1 = deck.floor.max.x;
    const float z1 = deck.floor.max.y, z0 = deck.floor.min.y;
    const float top = DeckHeight, mid = DeckHeight - DeckThickness / 2;
    const Vec3 centre{(x0 + x1) / 2, mid, (z0 + z1) / 2}, size{x1 - x0, DeckThickness, z1 - z0};
    b.Box("Deck", centre, size, b.m.concrete);
    b.Solid("DeckCollider", centre, size);
    for (float x = x0 + 4; x < x1 - 2; x += 14)
        for (float z = z0 + 4; z < z1 - 2; z += 14) {
            b.Cylinder("Pillar", {x, (DeckHeight - DeckThickness) / 2, z}, {0.6f, DeckHeight - DeckThickness, 0.6f},
                       b.m.concrete);
            b.Solid("PillarCollider", {x, 1, z}, {0.6f, 2, 0.6f});
        }
    // Railings round the deck, open where the ramp arrives.
    const float rampX0 = deck.ramp.min.x, rampX1 = deck.ramp.max.x;
    auto rail = [&](Vec3 c, Vec3 s) {
        b.Box("DeckRailing", c, s, b.m.metal);
        b.Solid("DeckRailingCollider", c, s);
    };
    rail({(x0 + x1) / 2, top + 0.5f, z1 - 0.1f}, {x1 - x0, 1, 0.2f});
    rail({x0 + 0.1f, top + 0.5f, (z0 + z1) / 2}, {0.2f, 1, z1 - z0});
    rail({x1 - 0.1f, top + 0.5f, (z0 + z1) / 2}, {0.2f, 1, z1 - z0});
    rail({(rampX1 + x1) / 2, top + 0.5f, z0 + 0.1f}, {x1 - rampX1, 1, 0.2f});
    // The ramp: a slab tilted about x so that its top runs from the ground up to the deck's top.
    const float slope = std::atan2(DeckHeight, RampRun), length = std::hypot(DeckHeight, RampRun);
    const Vec2 normal{std::cos(slope), -std::sin(slope)};  // (y, z) of the top face's normal
    const Vec3 rampCentre{(rampX0 + rampX1) / 2, DeckHeight / 2 - normal.x * DeckThickness / 2,
                          z0 - RampRun / 2 - normal.y * DeckThickness / 2};
    auto& ramp = b.Box("Ramp", rampCentre, {RampWidth, DeckThickness, length}, b.m.concrete);
    ramp.GetTransform().SetLocalEulerAngles({-glm::degrees(slope), 0, 0});
    b.Solid("RampCollider", rampCentre, {RampWidth, DeckThickness, length}, 0, -glm::degrees(slope));
    // Bays: along the deck's north railing, and on the ground south of the ramp's foot.
    b.BayRow({rampX1 + 4, z1 - 0.3f}, {1, 0}, {0, -1}, static_cast<int>((x1 - rampX1 - 6) / BayWidth), BayWidth,
             BayLength, top, seed, DeckTaken);
    BayRows(b, x0, x1, inner.min.y + 2, z0 - RampRun - 3, 0, seed + 7, CarParkTaken);
}

}  // namespace

void BuildBlock(Builder& b, const CityBlock& k) {
    const CityRect r = b.city.BlockRect(k.column, k.row);
    const CityRect inner = Shrunk(r, b.city.pavement);
    const std::uint32_t seed = k.seed * 131u + static_cast<std::uint32_t>(k.column * 17 + k.row);
    switch (k.kind) {
        case BlockKind::Buildings:
            b.RaisedBlock(r, b.m.pavement);
            Rows(b, inner, "nesw", PavementHeight, k, seed);
            break;
        case BlockKind::CarPark:
            b.PavementRing(r);
            BayRows(b, inner.min.x + 2, inner.max.x - 2, inner.min.y + 2, inner.max.y - 2, 0, seed, CarParkTaken);
            break;
        case BlockKind::Park:
            b.PavementRing(r);
            Park(b, inner, seed);
            break;
        case BlockKind::Yard:
            b.PavementRing(r);
            Yard(b, inner, k, seed);
            break;
        case BlockKind::Deck:
            b.PavementRing(r);
            Deck(b, inner, b.city.DeckOf(k), seed);
            break;
    }
}

}  // namespace Ravelo::Scenes::City
