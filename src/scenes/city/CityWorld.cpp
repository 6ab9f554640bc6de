#include "scenes/city/CityWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/DeathZoneCollision.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "scenes/play/CityObjects.h"
#include "scenes/city/CityPieces.h"

namespace Ravelo::Scenes {

namespace City {

namespace {

using Engine::Vec2;
using Engine::Vec3;

// Across a street, from its centre line: the parking strip along each kerb, metres.
constexpr float ParkingStrip = 2.4f;
// Along a street, from the edge of the crossing street: the zebra, the stop line, where the
// dashes and the rows of props begin.
constexpr float ZebraFrom = 1, ZebraLength = 3, StopLineAt = 5.5f, DashesFrom = 7, RowsFrom = 12;
constexpr float DashLength = 3, DashGap = 5, EdgePiece = 10;
constexpr float ParkedTaken = 0.3f;

float Heading(Vec2 dir) { return glm::degrees(std::atan2(dir.x, dir.y)); }

// One stretch of street between two crossings: from `from`, along `dir` for `length` metres.
struct Segment {
    Vec2 from, dir;
    float length;
    Vec2 At(float t, float u) const { return from + dir * t + Vec2{dir.y, -dir.x} * u; }
};

std::vector<Segment> Segments(const CityData& c) {
    std::vector<Segment> out;
    const float h = c.road / 2;
    for (float x : c.streetsX)
        for (std::size_t k = 0; k + 1 < c.streetsZ.size(); ++k)
            out.push_back({{x, c.streetsZ[k] + h}, {0, 1}, c.streetsZ[k + 1] - c.streetsZ[k] - c.road});
    for (float z : c.streetsZ)
        for (std::size_t k = 0; k + 1 < c.streetsX.size(); ++k)
            out.push_back({{c.streetsX[k] + h, z}, {1, 0}, c.streetsX[k + 1] - c.streetsX[k] - c.road});
    return out;
}

// Every piece of paint is short, so that none is drawn where a level is played.
void PaintSegment(Builder& b, const Segment& s) {
    const float half = b.city.road / 2, lane = half - ParkingStrip, heading = Heading(s.dir);
    const float L = s.length;
    auto paint = [&](const char* name, float t, float u, Vec2 size) {
        const Vec2 at = s.At(t, u);
        if (!b.city.InClearArea(at)) b.Paint(name, at, 0, size, heading);
    };
    const int pieces = static_cast<int>(std::ceil((L - 2 * StopLineAt) / EdgePiece));
    const float piece = (L - 2 * StopLineAt) / pieces;
    for (float u : {-lane, lane})
        for (int k = 0; k < pieces; ++k) paint("EdgeLine", StopLineAt + piece * (k + 0.5f), u, {LineWidth, piece});
    for (float t = DashesFrom; t + DashLength <= L - DashesFrom; t += DashLength + DashGap)
        paint("CentreLine", t + DashLength / 2, 0, {LineWidth, DashLength});
    // The stop lines cross the lane that arrives at each end: traffic keeps to the right.
    paint("StopLine", L - StopLineAt, lane / 2, {lane, 0.4f});
    paint("StopLine", StopLineAt, -lane / 2, {lane, 0.4f});
    for (float t : {ZebraFrom + ZebraLength / 2, L - ZebraFrom - ZebraLength / 2})
        for (float u = -half + 1; u <= half - 1; u += 1) paint("Crossing", t, u, {0.5f, ZebraLength});
}

}  // namespace

void BuildStreets(Builder& b) {
    for (const auto& s : Segments(b.city)) PaintSegment(b, s);
}

void BuildStreetRows(Builder& b) {
    const CityData& c = b.city;
    const float half = c.road / 2;
    std::uint32_t n = 0;
    for (const auto& s : Segments(c)) {
        for (float side : {-1.f, 1.f}) {
            const float facing = Heading(s.dir * side);
            auto free = [&](Vec2 p) { return !c.InClearArea(p); };
            for (float t = RowsFrom; t <= s.length - RowsFrom; t += c.lampSpacing)
                if (Vec2 p = s.At(t, side * (half + 0.6f)); free(p)) b.Lamp(p, PavementHeight);
            for (float t = RowsFrom + c.treeSpacing / 2; t <= s.length - RowsFrom; t += c.treeSpacing)
                if (Vec2 p = s.At(t, side * (half + 1.8f)); free(p)) b.Tree(p, PavementHeight);
            for (float t = RowsFrom + c.benchSpacing / 3; t <= s.length - RowsFrom; t += c.benchSpacing)
                if (Vec2 p = s.At(t, side * (half + c.pavement - 0.6f)); free(p))
                    b.Bench(p, PavementHeight, Heading(-side * Vec2{s.dir.y, -s.dir.x}));
            for (float t = RowsFrom + 2; t <= s.length - RowsFrom - 2; t += c.parkedCarSpacing) {
                const Vec2 p = s.At(t, side * (half - 1.2f));
                if (free(p) && Hash01(++n, 77) < ParkedTaken) b.ParkedCar(p, 0, facing, n);
            }
        }
    }
}

void BuildEdges(Builder& b) {
    const CityData& c = b.city;
    const CityRect& w = c.world;
    const float h = c.road / 2, p = c.pavement;
    const float west = c.streetsX.front() - h, east = c.streetsX.back() + h;
    const float south = c.streetsZ.front() - h, north = c.streetsZ.back() + h;
    const int lo = c.edgeFloorsMin, hi = c.edgeFloorsMax;

    // Between the outer streets and the walls: raised blocks with a row of buildings facing in.
    b.RaisedBlock({{w.min.x, north}, {w.max.x, w.max.y}}, b.m.pavement);
    b.RaisedBlock({{w.min.x, south}, {west, north}}, b.m.pavement);
    b.RaisedBlock({{east, south}, {w.max.x, north}}, b.m.pavement);
    b.BuildingRow({w.min.x + 2, north + p}, {w.max.x - 2, north + p}, {0, 1}, PavementHeight, lo, hi, 901);
    b.BuildingRow({west - p, south + p}, {west - p, north - p}, {-1, 0}, PavementHeight, lo, hi, 902);
    b.BuildingRow({east + p, south + p}, {east + p, north - p}, {1, 0}, PavementHeight, lo, hi, 903);

    // The walls along the west, north and east edges.
    const float wallH = 3, wallT = 0.6f, length = w.max.y - c.quay;
    const Vec3 walls[][2] = {{{w.min.x + wallT / 2, wallH / 2, (c.quay + w.max.y) / 2}, {wallT, wallH, length}},
                             {{w.max.x - wallT / 2, wallH / 2, (c.quay + w.max.y) / 2}, {wallT, wallH, length}},
                             {{(w.min.x + w.max.x) / 2, wallH / 2, w.max.y - wallT / 2}, {w.Size().x, wallH, wallT}}};
    for (const auto& wall : walls) {
        b.Box("EdgeWall", wall[0], wall[1], b.m.concrete);
        b.Solid("EdgeWallCollider", wall[0], wall[1]);
    }

    // The waterfront: a promenade between the southern street and the quay, a railing along the
    // quay's edge, open where a street runs on to the water, the quay's face, and the water, a
    // death zone for anything that falls in.
    b.RaisedBlock({{w.min.x, c.quay}, {w.max.x, south}}, b.m.pavement);
    const float railZ = c.quay + 0.4f;
    auto open = [&](float x) {
        for (float at : c.waterOpenings)
            if (std::abs(x - at) < h + 0.5f) return true;
        return false;
    };
    for (float x = w.min.x + wallT + 1.5f; x < w.max.x - wallT; x += 3)
        if (!open(x)) b.Cylinder("RailingPost", {x, PavementHeight + 0.55f, railZ}, {0.08f, 1.1f, 0.08f}, b.m.metal);
    std::vector<float> ends{w.min.x + wallT};  // the railing's stretches, west to east: pairs of x
    std::vector<float> openings = c.waterOpenings;
    std::sort(openings.begin(), openings.end());
    for (float at : openings) {
        ends.push_back(at - h);
        ends.push_back(at + h);
    }
    ends.push_back(w.max.x - wallT);
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        const float mid = (ends[i] + ends[i + 1]) / 2, span = ends[i + 1] - ends[i];
        for (float y : {0.6f, 1.1f})
            b.Box("Railing", {mid, PavementHeight + y, railZ}, {span, 0.06f, 0.06f}, b.m.metal);
        b.Solid("RailingCollider", {mid, PavementHeight + 0.6f, railZ}, {span, 1.2f, 0.2f});
    }
    // An opening: a striped bollard at each side and a yellow line along the quay's edge.
    for (float at : openings) {
        for (float side : {-1.f, 1.f}) {
            const Vec3 post{at + side * (h + 0.3f), PavementHeight + 0.5f, railZ};
            b.Cylinder("OpeningBollard", post, {0.36f, 1.0f, 0.36f}, b.m.warning);
            b.Cylinder("OpeningBollardBand", post + Vec3(0, 0.2f, 0), {0.38f, 0.16f, 0.38f}, b.m.concrete);
            b.Solid("OpeningBollardCollider", post, {0.36f, 1.0f, 0.36f});
        }
        b.Paint("OpeningEdge", {at, c.quay + 0.25f}, PavementHeight, {2 * h, 0.3f})
            .Get<Engine::MeshRenderer>()
            ->materials = {b.m.warning};
    }
    for (float x = w.min.x + 20; x < w.max.x - 10; x += 25)
        if (!open(x)) b.Lamp({x, c.quay + 1.4f}, PavementHeight);
    for (float x = w.min.x + 32; x < w.max.x - 10; x += 50)
        if (!open(x)) b.Bench({x, c.quay + 3}, PavementHeight, 180);
    const float faceBottom = c.waterLevel - 3;
    b.Box("QuayFace", {(w.min.x + w.max.x) / 2, (faceBottom + PavementHeight) / 2, c.quay - 0.2f},
          {w.Size().x, PavementHeight - faceBottom, 0.4f}, b.m.concrete);
    const float waterNorth = c.quay - 0.4f, far = 600;
    auto& water = b.Paint(WaterZone, {(w.min.x + w.max.x) / 2, waterNorth - far / 2}, c.waterLevel - PaintLift,
                          {w.Size().x + 2 * far, far});
    water.Get<Engine::MeshRenderer>()->materials = {b.m.water};
    water.SetTag(Game::DeathZoneCollision::DefaultDeathZoneTag);
    water.Add<Engine::BoxCollider>(Vec3{1, 4, 1}, true).center = {0, -2.5f, 0};
}

}  // namespace City

Engine::SceneObject& BuildCityWorld(Engine::Scene& scene, const CityData& city, const Menu::CarCatalogue& cars) {
    auto& root = scene.CreateObject(CityRoot);
    City::Builder b(scene, root, city, cars);
    const CityRect& w = city.world;
    const float length = w.max.y - city.quay;
    auto& ground = b.Box(Objects::Ground, {(w.min.x + w.max.x) / 2, -0.5f, city.quay + length / 2},
                         {w.Size().x, 1, length}, b.m.asphalt);
    ground.Add<Engine::BoxCollider>();
    City::BuildStreets(b);
    City::BuildStreetRows(b);
    City::BuildEdges(b);
    for (const auto& block : city.blocks) City::BuildBlock(b, block);
    return root;
}

namespace {

// Where the city's activation is split between the swap's frame and the next: the first child
// past NowShare of the work (the two frames then take about as long). A collider going into the physics costs as much as some thirty
// objects of meshes enabled.
constexpr float NowShare = 0.1f;
constexpr std::size_t ColliderWork = 30;

std::size_t Work(const Engine::SceneObject& o) {
    std::size_t work = 1 + ColliderWork * o.GetAll<Engine::Collider>().size();
    for (const Engine::Transform* child : o.GetTransform().Children()) work += Work(child->Owner());
    return work;
}

std::size_t SplitAt(const Engine::SceneObject& root) {
    const auto& children = root.GetTransform().Children();
    std::vector<std::size_t> work;
    std::size_t total = 0;
    for (const Engine::Transform* child : children) total += work.emplace_back(Work(child->Owner()));
    std::size_t done = 0, i = 0;
    while (i < work.size() && static_cast<float>(done) < NowShare * static_cast<float>(total)) done += work[i++];
    return i;
}

}  // namespace

void KeptCity::Prebuild() {
    if (_built) return;
    // Built in a scene of its own that never goes live, and taken out of it whole.
    Engine::Scene workshop(CityRoot);
    Engine::SceneObject& root = BuildCityWorld(workshop, _city, _cars);
    _splitAt = SplitAt(root);
    _built = true;
    *_here = workshop.Keep(root);
}

Engine::SceneObject& KeptCity::PlaceIn(Engine::Scene& scene) {
    const bool kept = static_cast<bool>(*_here);
    Engine::SceneObject& root = kept ? scene.Place(std::move(*_here)) : BuildCityWorld(scene, _city, _cars);
    // Its colliders going into the physics are the heaviest part of a swap: a tenth of the work
    // goes in the swap's frame (which takes the old scene down too), the rest in the next, before
    // the new scene's first starts.
    if (!kept) _splitAt = SplitAt(root);
    _built = true;
    scene.SpreadActivation(root, _splitAt);
    scene.KeepOnUnload(root, [here = std::weak_ptr<Engine::KeptTree>(_here)](Engine::KeptTree tree) {
        if (auto slot = here.lock(); slot && !*slot) *slot = std::move(tree);
    });
    return root;
}

}  // namespace Ravelo::Scenes
