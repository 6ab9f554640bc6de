/*
 * Creates the scene objects that the city is put together from, from single boxes up to rows of
 * buildings and parking bays. Box is the base for every drawn shape: Cylinder, Sphere and Paint
 * call it and then swap the mesh. Most drawn pieces have no collider of their own, and Solid adds
 * a separate, simpler one where a car can hit something. Variety comes from Hash01, which depends
 * only on its arguments, so the same city data gives the same buildings, trees and parked cars
 * each time. Rows of bays also ask the city data which ground must stay free.
 */
#include "scenes/city/CityPieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/Cars.h"
#include "platform/engine/Lamp.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Scenes::City {

namespace {

using Engine::Color;
using Engine::MaterialPtr;
using Engine::Surface;
using Engine::Vec2;
using Engine::Vec3;

MaterialPtr Make(const char* name, Color c, Surface s, bool emissive = false) {
    auto m = Engine::MakeMaterial(name, c);
    m->surface = s;
    m->emissive = emissive;
    return m;
}

// Degrees from +z towards +x: (0, 1) gives 0, (1, 0) gives 90 and (-1, 0) gives -90.
float Heading(Vec2 dir) { return glm::degrees(std::atan2(dir.x, dir.y)); }

}  // namespace

// BuildingRow picks from `walls` by index, so changing the order or number of its entries
// recolours the buildings of an existing city.
Materials::Materials()
    : asphalt(Make("asphalt", {0.2f, 0.21f, 0.23f, 1}, Surface::Asphalt)),
      paint(Make("paint", {0.93f, 0.93f, 0.9f, 1}, Surface::Paint)),
      pavement(Make("pavement", {0.62f, 0.6f, 0.57f, 1}, Surface::Pavement)),
      kerb(Make("kerb", {0.74f, 0.73f, 0.7f, 1}, Surface::Kerb)),
      concrete(Make("concrete", {0.55f, 0.55f, 0.54f, 1}, Surface::Kerb)),
      grass(Make("grass", {0.3f, 0.52f, 0.22f, 1}, Surface::Grass)),
      water(Make("water", {0.12f, 0.32f, 0.45f, 1}, Surface::Water)),
      metal(Make("metal", {0.3f, 0.32f, 0.34f, 1}, Surface::Metal)),
      lamp(Make("lamp", {1.0f, 0.95f, 0.78f, 1}, Surface::Plain, true)),  // lit, softly: it is day
      wood(Make("wood", {0.5f, 0.34f, 0.2f, 1}, Surface::Plain)),
      bark(Make("bark", {0.36f, 0.26f, 0.18f, 1}, Surface::Plain)),
      leaves(Make("leaves", {0.22f, 0.45f, 0.2f, 1}, Surface::Grass)),
      warning(Make("warning", {0.95f, 0.74f, 0.08f, 1}, Surface::Paint)),
      walls{Make("brick red", {0.62f, 0.3f, 0.24f, 1}, Surface::Brick),
            Make("brick sand", {0.78f, 0.68f, 0.5f, 1}, Surface::Brick),
            Make("brick grey", {0.52f, 0.52f, 0.55f, 1}, Surface::Brick),
            Make("brick cream", {0.88f, 0.84f, 0.74f, 1}, Surface::Brick),
            Make("brick brown", {0.45f, 0.32f, 0.26f, 1}, Surface::Brick),
            Make("glass front", {0.45f, 0.55f, 0.62f, 1}, Surface::Glass)},
      containers{Make("container red", {0.62f, 0.2f, 0.15f, 1}, Surface::Metal),
                 Make("container blue", {0.15f, 0.3f, 0.55f, 1}, Surface::Metal),
                 Make("container green", {0.2f, 0.45f, 0.3f, 1}, Surface::Metal)} {}

float Hash01(std::uint32_t seed, std::uint32_t index) {
    // Unsigned arithmetic wraps by definition, so overflow here is intended and gives the same
    // bits everywhere.
    std::uint32_t h = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Only the top 24 bits are kept, as many as a float holds exactly. The largest result is
    // 16777215 / 16777216, still below 1; dividing all 32 bits could round up to 1 and push a
    // caller's table index past the end.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// The scene, root and city are held by reference and must outlive the builder.
Builder::Builder(Engine::Scene& s, Engine::SceneObject& r, const CityData& c, const Menu::CarCatalogue& cars)
    : scene(s), root(r), city(c), _cars(cars) {}

// The size is set as the object's scale, so a child given through `parent` has its position and
// size measured in multiples of this box. Nothing here collides; callers add a collider
// themselves.
Engine::SceneObject& Builder::Box(const char* name, Vec3 centre, Vec3 size, const MaterialPtr& mat, float heading,
                                  Engine::SceneObject* parent) {
    auto& o = scene.CreateObject(name, parent ? parent : &root);
    auto& t = o.GetTransform();
    t.SetLocalPosition(centre);
    t.SetLocalEulerAngles({0, heading, 0});
    t.SetLocalScale(size);
    o.Add<Engine::MeshHolder>(Engine::Primitive::Box).isStatic = true;
    o.Add<Engine::MeshRenderer>(mat);
    return o;
}

Engine::SceneObject& Builder::Cylinder(const char* name, Vec3 centre, Vec3 size, const MaterialPtr& mat,
                                       Engine::SceneObject* parent) {
    auto& o = Box(name, centre, size, mat, 0, parent);
    o.Get<Engine::MeshHolder>()->shape = Engine::Primitive::Cylinder;
    return o;
}

Engine::SceneObject& Builder::Sphere(const char* name, Vec3 centre, Vec3 size, const MaterialPtr& mat) {
    auto& o = Box(name, centre, size, mat);
    o.Get<Engine::MeshHolder>()->shape = Engine::Primitive::Sphere;
    return o;
}

// `size.y` is the extent along z. Callers that want another colour replace the material on the
// returned object.
Engine::SceneObject& Builder::Paint(const char* name, Vec2 centre, float y, Vec2 size, float heading,
                                    Engine::SceneObject* parent) {
    auto& o = Box(name, {centre.x, y + PaintLift, centre.y}, {size.x, 1, size.y}, m.paint, heading, parent);
    o.Get<Engine::MeshHolder>()->shape = Engine::Primitive::Plane;
    return o;
}

// The size goes to the collider and the object's scale is left alone, unlike in Box.
void Builder::Solid(const char* name, Vec3 centre, Vec3 size, float heading, float pitch) {
    auto& o = scene.CreateObject(name, &root);
    o.GetTransform().SetLocalPosition(centre);
    o.GetTransform().SetLocalEulerAngles({pitch, heading, 0});
    o.Add<Engine::BoxCollider>(size);
}

// The drawn slab stops at the kerb stones, while its collider covers the whole rectangle, so the
// stones need none. They stand 3 cm above the slab. The last two are shortened by a kerb's width
// at each end so that the corners do not overlap.
void Builder::RaisedBlock(const CityRect& r, const MaterialPtr& top) {
    const Vec2 c = r.Center(), s = r.Size();
    Box("Slab", {c.x, PavementHeight / 2, c.y}, {s.x - 2 * KerbWidth, PavementHeight, s.y - 2 * KerbWidth}, top);
    Solid("SlabCollider", {c.x, PavementHeight / 2, c.y}, {s.x, PavementHeight, s.y});
    Box("Kerb", {c.x, KerbHeight / 2, r.min.y + KerbWidth / 2}, {s.x, KerbHeight, KerbWidth}, m.kerb);
    Box("Kerb", {c.x, KerbHeight / 2, r.max.y - KerbWidth / 2}, {s.x, KerbHeight, KerbWidth}, m.kerb);
    Box("Kerb", {r.min.x + KerbWidth / 2, KerbHeight / 2, c.y}, {KerbWidth, KerbHeight, s.y - 2 * KerbWidth}, m.kerb);
    Box("Kerb", {r.max.x - KerbWidth / 2, KerbHeight / 2, c.y}, {KerbWidth, KerbHeight, s.y - 2 * KerbWidth}, m.kerb);
}

// The rectangle must be wider than two pavements each way. For a block's cell, the street spacing
// that ParseCity demands ensures it.
void Builder::PavementRing(const CityRect& r) {
    const float p = city.pavement;
    // North and south run the whole width, east and west fit between them.
    const CityRect sides[] = {{{r.min.x, r.min.y}, {r.max.x, r.min.y + p}},
                              {{r.min.x, r.max.y - p}, {r.max.x, r.max.y}},
                              {{r.min.x, r.min.y + p}, {r.min.x + p, r.max.y - p}},
                              {{r.max.x - p, r.min.y + p}, {r.max.x, r.max.y - p}}};
    for (const auto& side : sides) {
        const Vec2 c = side.Center(), z = side.Size();
        Box("Pavement", {c.x, PavementHeight / 2, c.y}, {z.x, PavementHeight, z.y}, m.pavement);
        Solid("PavementCollider", {c.x, PavementHeight / 2, c.y}, {z.x, PavementHeight, z.y});
    }
    // A little proud of the pavement under them, so that no two faces lie in one plane.
    const float k = KerbWidth, g = 0.02f;
    const CityRect kerbs[] = {{{r.min.x, r.min.y - g}, {r.max.x, r.min.y + k}},
                              {{r.min.x, r.max.y - k}, {r.max.x, r.max.y + g}},
                              {{r.min.x - g, r.min.y + k}, {r.min.x + k, r.max.y - k}},
                              {{r.max.x - k, r.min.y + k}, {r.max.x + g, r.max.y - k}}};
    // No colliders here: those of the pavement already reach the block's edge.
    for (const auto& edge : kerbs) {
        const Vec2 c = edge.Center(), z = edge.Size();
        Box("Kerb", {c.x, KerbHeight / 2, c.y}, {z.x, KerbHeight, z.y}, m.kerb);
    }
}

// Walks from `a` to `b`, placing one building after another, and gives each unbroken run a single
// collider instead of one per building. The two points must differ, since the direction between
// them is normalized.
void Builder::BuildingRow(Vec2 a, Vec2 b, Vec2 inward, float baseY, int floorsMin, int floorsMax, std::uint32_t seed,
                          float gap, float depth) {
    const Vec2 along = glm::normalize(b - a);
    const float length = glm::length(b - a);
    const float heading = Heading(inward);
    // A 60 m row with a 10 m gap is free from 25 to 35. Without a gap both values are the middle,
    // and the test in the loop skips them.
    const float gapFrom = (length - gap) / 2, gapTo = (length + gap) / 2;
    std::uint32_t i = 0;
    float at = 0;
    float lastFrom = -1;
    auto collider = [&](float from, float to) {
        // Stretches under a metre get no collider, such as the empty one left when a gap reaches
        // the row's end.
        if (to - from < 1) return;
        const Vec2 c = a + along * ((from + to) / 2) + inward * (depth / 2);
        Solid("BuildingRow", {c.x, baseY + RowColliderHeight / 2, c.y}, {to - from, RowColliderHeight, depth}, heading);
    };
    lastFrom = 0;
    while (at < length - 4) {
        // Each building uses four hash indices, `i * 4` to `i * 4 + 3`, for width, depth, floors
        // and wall, so the draws do not repeat one another. Widths start at 10 to 24 m.
        float width = std::min(10 + 14 * Hash01(seed, i * 4), length - at);
        // In a 60 m row, a 14 m building at 40 would leave 6 m, so it takes all 20 instead.
        if (length - at - width < 8) width = length - at;  // no sliver at the row's end
        // With a gap from 25 to 35, a 15 m building at 18 is cut to 7. The next pass starts at 25,
        // closes the collider for 0 to 25 and jumps to 35. `i` does not advance on that pass, as
        // no building was placed.
        if (gap > 0 && at < gapTo && at + width > gapFrom) {
            if (at < gapFrom) width = gapFrom - at;
            else {
                collider(lastFrom, gapFrom);
                lastFrom = gapTo;
                at = gapTo;
                continue;
            }
        }
        const float d = depth - 3 * Hash01(seed, i * 4 + 1);
        // The top value is included: for 3 to 6 floors the factor is 4, and a hash of 0.99 adds 3.
        // As the hash stays below 1, it never adds 4.
        const int floors = floorsMin + static_cast<int>((floorsMax - floorsMin + 1) * Hash01(seed, i * 4 + 2));
        const float height = floors * FloorHeight + 0.6f;
        // Centred on its own depth, so the fronts stay in line on the street and only the backs
        // vary.
        const Vec2 c = a + along * (at + width / 2) + inward * (d / 2);
        const float w = width - 0.6f;  // a narrow gap between neighbours
        // The renderer draws a row of windows on every storey of a brick or glass wall.
        auto& wall = m.walls[static_cast<std::size_t>(Hash01(seed, i * 4 + 3) * m.walls.size())];
        Box("Building", {c.x, baseY + height / 2, c.y}, {w, height, d}, wall, heading);
        at += width;
        ++i;
    }
    collider(lastFrom, length);
}

void Builder::Lamp(Vec2 at, float baseY) {
    Cylinder("LampPost", {at.x, baseY + 2.5f, at.y}, {0.14f, 5, 0.14f}, m.metal);
    // Its light shows only in the dark: by day the sun outshines it.
    auto& light = Box("LampHead", {at.x, baseY + 5.05f, at.y}, {0.5f, 0.14f, 0.5f}, m.lamp).Add<Engine::Lamp>();
    light.intensity = 1.7f;
    light.range = 15;
    // Only the lowest 2 m of the 5 m post collide, in a box a little wider than the post.
    Solid("LampCollider", {at.x, baseY + 1, at.y}, {0.25f, 2, 0.25f});
}

void Builder::Tree(Vec2 at, float baseY) {
    // Through int: a negative float has no unsigned value (undefined), an int wraps to one.
    const auto cell = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); };
    // The height, 2.2 to 3.7 m, comes from the position alone, so moving a tree can change it.
    // Scaling before the fraction is dropped lets even moves of less than a metre count.
    const float h = 2.2f + Hash01(cell(at.x * 7), cell(at.y * 13)) * 1.5f;
    Cylinder("TreeTrunk", {at.x, baseY + h / 2, at.y}, {0.3f, h, 0.3f}, m.bark);
    // The crown reaches 1.7 m down from its centre, so it overlaps the top of the trunk by half a
    // metre.
    Sphere("TreeCrown", {at.x, baseY + h + 1.2f, at.y}, {3.2f, 3.4f, 3.2f}, m.leaves);
    Solid("TreeCollider", {at.x, baseY + 1, at.y}, {0.4f, 2, 0.4f});
    // The crown is above any car, but the cameras keep out of it.
    auto& crown = scene.CreateObject("TreeCrownCollider", &root);
    crown.GetTransform().SetLocalPosition({at.x, baseY + h + 1.2f, at.y});
    // Just inside the drawn crown. Its lowest point is 0.3 m below the trunk's top, so at least
    // 1.9 m above the base.
    crown.Add<Engine::SphereCollider>(1.5f);
}

void Builder::Bench(Vec2 at, float baseY, float heading) {
    auto& seat = Box("Bench", {at.x, baseY + 0.45f, at.y}, {1.8f, 0.08f, 0.5f}, m.wood, heading);
    // Solid from the ground to the top of its back, so a car meets it as it is seen.
    Solid("BenchCollider", {at.x, baseY + 0.5f, at.y}, {1.8f, 1.0f, 0.6f}, heading);
    // Measured in the seat's scale: a height of 6 is 6 * 0.08 = 0.48 m, and 4.5 up is 0.36 m.
    // Changing the seat's size therefore reshapes the back and the legs too.
    Box("BenchBack", {0, 4.5f, -0.45f}, {1, 6, 0.16f}, m.wood, 0, &seat);
    for (float side : {-0.4f, 0.4f}) Box("BenchLeg", {side, -2.85f, 0}, {0.05f, 5.5f, 0.8f}, m.metal, 0, &seat);
}

void Builder::ParkedCar(Vec2 at, float baseY, float heading, std::uint32_t pick) {
    // Any `pick` is wrapped into the catalogue, which must not be empty.
    const std::size_t i = pick % _cars.Count();
    auto& car = _cars.Make(scene, root, i, {at.x, baseY, at.y}, Engine::FromEuler({0, heading, 0}));
    const Vec3 s = _cars.Size(i);
    // The car's origin is at its wheels, so the box is raised by half its height to stand on the
    // ground.
    car.Add<Engine::BoxCollider>(s).center = {0, s.y / 2, 0};
    ++parkedCars;
}

void Builder::BayRow(Vec2 start, Vec2 along, Vec2 depth, int count, float width, float length, float baseY,
                     std::uint32_t seed, float taken) {
    const float heading = Heading(depth);
    // One line more than there are bays, to close the last one. Each line is tested by its own
    // centre, separately from the cars.
    for (int k = 0; k <= count; ++k) {
        const Vec2 c = start + along * (k * width) + depth * (length / 2);
        if (!city.InClearArea(c)) Paint("BayLine", c, baseY, {LineWidth, length}, heading);
    }
    for (int k = 0; k < count; ++k) {
        const Vec2 c = start + along * ((k + 0.5f) * width) + depth * (length / 2);
        if (city.InClearArea(c)) continue;
        // A `taken` of 0 parks no car and 1 fills every bay outside the clear areas. The draw
        // depends on the bay's number, so skipping one leaves the others as they were. The offset
        // of 500 gives a separate draw for which way the car faces, and `seed + k` steps through
        // the catalogue from bay to bay.
        if (Hash01(seed, static_cast<std::uint32_t>(k)) < taken)
            ParkedCar(c, baseY, heading + (Hash01(seed, k + 500u) < 0.5f ? 180.f : 0.f), seed + static_cast<std::uint32_t>(k));
    }
}

}  // namespace Ravelo::Scenes::City
