#include "scenes/play/CarTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "garage/CarLoad.h"
#include "level/CarFlip.h"
#include "level/DeathZoneCollision.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/CarTouches.h"
#include "platform/kit/PaintHolder.h"
#include "platform/kit/VehicleController.h"
#include "platform/kit/VehicleSound.h"
#include "scenes/play/CarLooks.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Color;
using Engine::Vec3;

constexpr Color Tyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color Hub{0.72f, 0.74f, 0.78f, 1};
constexpr Color Headlight{1.0f, 0.97f, 0.85f, 1};
constexpr Color Taillight{0.95f, 0.08f, 0.06f, 1};
constexpr float Gravity = 9.81f;
// The flip button sets the car upright once its up axis leans more than 60 degrees from the
// vertical: on its side (where the car flip's measure is 0) as on its roof.
constexpr float FlipMagnitude = -0.5f;

// Shares of the car's height and length taken by its parts.
constexpr float LowerBodyHeight = 0.52f;
constexpr float RoofThickness = 0.07f;
constexpr float CabinLength = 0.5f, CabinBack = 0.08f;
constexpr float PillarThickness = 0.07f;

Engine::MeshRenderer& Part(Engine::SceneObject& root, const char* name, Engine::Primitive shape, Vec3 at,
                           Vec3 scale, Engine::MaterialPtr material, Vec3 euler = Vec3(0)) {
    return SceneKit::MakeMesh(root.GetScene(), &root, name, shape, at, scale, std::move(material), euler);
}

Engine::MeshRenderer& CustomPart(Engine::SceneObject& root, const char* name, Engine::MeshDataPtr mesh,
                                 Engine::MaterialPtr material) {
    auto& o = root.GetScene().CreateObject(name, &root);
    o.Add<Engine::MeshHolder>(std::move(mesh));
    return o.Add<Engine::MeshRenderer>(std::move(material));
}

Engine::MaterialPtr Lamp(const char* name, Color c) {
    auto m = Engine::MakeMaterial(name, c);
    m->emissive = true;
    return m;
}

Engine::MaterialPtr Surfaced(const char* name, Color c, Engine::Surface surface) {
    auto m = Engine::MakeMaterial(name, c);
    m->surface = surface;
    return m;
}

// The height of the body box's bottom above the ground once the springs carry the car: the
// springs' rest length less their compression under a quarter of the weight each.
float Clearance(const Kit::CarSettings& s) {
    return std::max(0.05f, s.suspensionRest - Gravity / (4 * s.suspensionStiffness));
}

// Flat-shaded triangles: each gets the normal of its own face, turned to point away from
// `inside`.
struct MeshMaker {
    Engine::MeshData data;
    Vec3 inside{0};
    void Triangle(Vec3 a, Vec3 b, Vec3 c) {
        Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) return;
        n = glm::normalize(n);
        if (glm::dot(n, (a + b + c) / 3.f - inside) < 0) n = -n, std::swap(b, c);
        data.positions.insert(data.positions.end(), {a, b, c});
        data.normals.insert(data.normals.end(), {n, n, n});
    }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A square beam of thickness t from a to b.
    void Beam(Vec3 a, Vec3 b, float t) {
        Vec3 along = glm::normalize(b - a);
        Vec3 side = glm::normalize(glm::cross(along, std::abs(along.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)));
        Vec3 up = glm::cross(side, along);
        Vec3 o[4] = {(side + up) * (t / 2), (side - up) * (t / 2), (-side - up) * (t / 2), (-side + up) * (t / 2)};
        const Vec3 keep = inside;
        inside = (a + b) / 2.f;
        for (int i = 0; i < 4; ++i) Quad(a + o[i], a + o[(i + 1) % 4], b + o[(i + 1) % 4], b + o[i]);
        Quad(a + o[0], a + o[1], a + o[2], a + o[3]);
        Quad(b + o[0], b + o[1], b + o[2], b + o[3]);
        inside = keep;
    }
    Engine::MeshDataPtr Done() { return std::make_shared<const Engine::MeshData>(std::move(data)); }
};

// A wheel of radius r and width w about the x axis, in few triangles: the tyre a prism of
// `sides` faces with its side walls, and on the outer side (+x) a hub disc with two spokes
// standing just proud of it, so the wheel shows how far it has turned.
struct WheelShapes {
    Engine::MeshDataPtr tyre, hub;
};
WheelShapes MakeWheel(float r, float w, int sides = 12) {
    MeshMaker tyre;
    auto at = [&](int i, float x, float radius) {
        float a = 2 * 3.14159265f * float(i) / float(sides);
        return Vec3(x, std::cos(a) * radius, std::sin(a) * radius);
    };
    for (int i = 0; i < sides; ++i) {
        tyre.Quad(at(i, -w / 2, r), at(i + 1, -w / 2, r), at(i + 1, w / 2, r), at(i, w / 2, r));
        for (float x : {-w / 2, w / 2}) {
            tyre.inside = {0, 0, 0};
            tyre.Triangle(Vec3(x, 0, 0), at(i, x, r), at(i + 1, x, r));
        }
    }
    MeshMaker hub;
    hub.inside = {0, 0, 0};
    const float x = w / 2 + 0.01f, hr = 0.55f * r;
    for (int i = 0; i < 8; ++i) {
        float a0 = 2 * 3.14159265f * float(i) / 8, a1 = 2 * 3.14159265f * float(i + 1) / 8;
        hub.Triangle({x, 0, 0}, {x, std::cos(a0) * hr, std::sin(a0) * hr}, {x, std::cos(a1) * hr, std::sin(a1) * hr});
    }
    return {tyre.Done(), hub.Done()};
}

// The shapes of one car, made once per template and shared by all its copies.
struct CarShapes {
    Engine::MeshDataPtr body, cabin, pillars;
    WheelShapes wheel;
    float bottom = 0, lowerTop = 0, roofTop = 0;
    float roofRear = 0, roofFront = 0, roofHalfWidth = 0;
};

// The body: lengthwise sections with bevelled edges, from the boot over the deck and the bonnet
// to the sloping nose. The cabin above it: a glasshouse narrower at the roof, its windscreen
// raked back and its rear window forward, framed by pillars.
CarShapes MakeShapes(const Kit::CarSettings& s) {
    CarShapes out;
    const Vec3 size = s.size;
    const float L = size.z, W = size.x;
    out.bottom = Clearance(s);
    const float lh = size.y * LowerBodyHeight;
    out.lowerTop = out.bottom + lh;
    out.roofTop = out.bottom + size.y;
    struct Section {
        float z, top, halfWidth;
    };
    const Section sections[] = {
        {-0.5f * L, out.bottom + 0.78f * lh, 0.47f * W}, {-0.46f * L, out.lowerTop, 0.5f * W},
        {0.2f * L, out.lowerTop, 0.5f * W},               {0.42f * L, out.lowerTop - 0.07f, 0.49f * W},
        {0.5f * L, out.bottom + 0.7f * lh, 0.46f * W},
    };
    const float lowBevel = 0.06f, topBevel = 0.11f;
    auto ring = [&](const Section& sec) {
        const float y0 = out.bottom, y1 = sec.top, hw = sec.halfWidth, z = sec.z;
        return std::vector<Vec3>{{-hw, y0 + lowBevel, z}, {-hw + lowBevel, y0, z}, {hw - lowBevel, y0, z},
                                 {hw, y0 + lowBevel, z},  {hw, y1 - topBevel, z},  {hw - topBevel, y1, z},
                                 {-hw + topBevel, y1, z}, {-hw, y1 - topBevel, z}};
    };
    MeshMaker body;
    body.inside = {0, (out.bottom + out.lowerTop) / 2, 0};
    const std::size_t n = std::size(sections);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        auto a = ring(sections[i]), b = ring(sections[i + 1]);
        // Inside each slice the centre moves with the section, so normals stay outward.
        body.inside = {0, (out.bottom + std::min(sections[i].top, sections[i + 1].top)) / 2,
                       (sections[i].z + sections[i + 1].z) / 2};
        for (std::size_t k = 0; k < a.size(); ++k) body.Quad(a[k], a[(k + 1) % a.size()], b[(k + 1) % a.size()], b[k]);
    }
    for (std::size_t end : {std::size_t(0), n - 1}) {
        auto r = ring(sections[end]);
        body.inside = {0, (out.bottom + out.lowerTop) / 2, sections[end].z * 0.5f};
        for (std::size_t k = 1; k + 1 < r.size(); ++k) body.Triangle(r[0], r[k], r[k + 1]);
    }
    out.body = body.Done();

    const float cabinZ = -L * CabinBack, cabinLength = L * CabinLength;
    const float rearBase = cabinZ - cabinLength / 2, frontBase = cabinZ + cabinLength / 2;
    out.roofRear = rearBase + 0.18f * cabinLength;
    out.roofFront = frontBase - 0.32f * cabinLength;
    const float baseHalf = 0.46f * W, topHalf = 0.4f * W;
    out.roofHalfWidth = topHalf;
    const float y0 = out.lowerTop - 0.02f, y1 = out.roofTop - RoofThickness;
    const Vec3 base[4] = {{-baseHalf, y0, rearBase}, {baseHalf, y0, rearBase}, {baseHalf, y0, frontBase},
                          {-baseHalf, y0, frontBase}};
    const Vec3 top[4] = {{-topHalf, y1, out.roofRear}, {topHalf, y1, out.roofRear}, {topHalf, y1, out.roofFront},
                         {-topHalf, y1, out.roofFront}};
    MeshMaker cabin;
    cabin.inside = {0, (y0 + y1) / 2, cabinZ};
    for (int k = 0; k < 4; ++k) cabin.Quad(base[k], base[(k + 1) % 4], top[(k + 1) % 4], top[k]);
    out.cabin = cabin.Done();

    MeshMaker pillars;
    for (int k = 0; k < 4; ++k) pillars.Beam(base[k], top[k], PillarThickness);
    // The middle pillars between the side windows.
    for (float side : {-1.f, 1.f})
        pillars.Beam({side * baseHalf, y0, cabinZ + 0.05f * cabinLength},
                     {side * topHalf, y1, (out.roofRear + out.roofFront) / 2 + 0.05f * cabinLength}, PillarThickness);
    out.pillars = pillars.Done();
    out.wheel = MakeWheel(s.wheelRadius, 0.3f);
    return out;
}

void BuildCar(Engine::SceneObject& root, const Menu::CarEntry& car, const CarShapes& shapes,
              const std::vector<Color>& palette, int index, CarUse use) {
    const Kit::CarSettings& s = car.settings;
    const Vec3 size = s.size;
    if (use != CarUse::Parked) root.SetTag(PlayerTag);

    // Every copy gets its own materials: painting the car on the stand paints that car only.
    auto paint = Engine::MakeMaterial("paint", car.body);
    // A parked car's windows are dark and opaque: nobody sits inside, and opaque glass draws with
    // the rest of the car instead of one by one after everything else.
    Color glassColor = car.glass;
    if (use == CarUse::Parked) glassColor.a = 1;
    auto glass = Surfaced("glass", glassColor, Engine::Surface::Glass);

    auto& body = CustomPart(root, CarParts::Body, shapes.body, paint);
    auto& cabin = CustomPart(root, CarParts::Glass, shapes.cabin, glass);
    Part(root, CarParts::Roof, Engine::Primitive::Box,
         {0, shapes.roofTop - RoofThickness / 2, (shapes.roofRear + shapes.roofFront) / 2},
         {2 * shapes.roofHalfWidth + 0.04f, RoofThickness, shapes.roofFront - shapes.roofRear + 0.06f}, paint);
    CustomPart(root, "Pillar", shapes.pillars, paint);
    // Dark sills along the sides and bumpers at the ends.
    auto trim = Surfaced("trim", Tyre, Engine::Surface::Tyre);
    const float bottom = shapes.bottom;
    Part(root, "Sill", Engine::Primitive::Box, {0, bottom + 0.05f, 0}, {size.x + 0.02f, 0.1f, size.z * 0.72f}, trim);
    for (float end : {-1.f, 1.f})
        Part(root, "Bumper", Engine::Primitive::Box, {0, bottom + 0.12f, end * (size.z / 2 + 0.02f)},
             {size.x * 0.9f, 0.14f, 0.08f}, trim);

    // The wheels stand where the kit hangs its wheels: on the ground, track and wheel base apart.
    // Each turns on a pivot: rolled about its axle, the front ones also steered.
    auto tyre = Surfaced("tyre", Tyre, Engine::Surface::Tyre);
    auto hub = Surfaced("hub", Hub, Engine::Surface::Metal);
    auto spoke = Surfaced("spoke", {0.25f, 0.26f, 0.28f, 1}, Engine::Surface::Metal);
    std::vector<CarLooks::Wheel> wheels;
    const float r = s.wheelRadius;
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.f : 1.f;
        const float x = side * (s.track / 2 + 0.04f);
        const float z = (i < 2 ? 1.f : -1.f) * s.wheelBase / 2;
        auto& pivot = root.GetScene().CreateObject("Wheel", &root);
        pivot.GetTransform().SetLocalPosition({x, r, z});
        // The hub faces outwards: on the left wheels the pivot's meshes are turned round.
        auto& wheel = root.GetScene().CreateObject("WheelShape", &pivot);
        wheel.GetTransform().SetLocalEulerAngles({0, side < 0 ? 180.f : 0.f, 0});
        CustomPart(wheel, "Tyre", shapes.wheel.tyre, tyre);
        CustomPart(wheel, "Hub", shapes.wheel.hub, hub);
        for (float turn : {0.f, 90.f})
            Part(wheel, "Spoke", Engine::Primitive::Box, {0.165f, 0, 0}, {0.012f, 1.05f * r, 0.07f}, spoke,
                 {turn, 0, 0});
        wheels.push_back({&pivot.GetTransform(), i < 2});
    }

    auto head = Lamp("headlight", Headlight);
    auto tail = Lamp("taillight", Taillight);
    auto reverse = Lamp("reverselight", {1, 1, 0.95f, 1});
    const float lh = shapes.lowerTop - bottom;
    for (float side : {-1.f, 1.f}) {
        Part(root, "Headlight", Engine::Primitive::Box, {side * size.x * 0.3f, bottom + 0.55f * lh, size.z / 2 + 0.01f},
             {size.x * 0.2f, 0.1f, 0.04f}, head);
        Part(root, "Taillight", Engine::Primitive::Box, {side * size.x * 0.33f, bottom + 0.62f * lh, -size.z / 2 - 0.01f},
             {size.x * 0.18f, 0.09f, 0.04f}, tail);
        Part(root, "ReverseLight", Engine::Primitive::Box,
             {side * size.x * 0.16f, bottom + 0.62f * lh, -size.z / 2 - 0.01f}, {size.x * 0.08f, 0.07f, 0.04f}, reverse);
    }
    tail->brightness = CarLooks::TailOn;
    reverse->brightness = 0;

    // A parked car keeps its wheels and lamps as they are built.
    if (use == CarUse::Parked) return;
    auto& looks = root.Add<CarLooks>();
    looks.wheelRadius = s.wheelRadius;
    looks.maxSteer = s.maxSteerAngle;
    looks.wheels = std::move(wheels);
    looks.headLamp = head;
    looks.brakeLamp = tail;
    looks.reverseLamp = reverse;
    auto& neonObject = root.GetScene().CreateObject(CarParts::Neon, &root);
    auto& neon = neonObject.Add<Engine::Projector>();
    neon.material = Lamp("neon", car.neon);
    neon.size = {size.x + 0.7f, size.z + 0.7f};

    if (use == CarUse::Drive) {
        root.Add<Engine::Body>();
        root.Add<Engine::BoxCollider>(size).center = {0, bottom + size.y / 2, 0};
        root.Add<Kit::VehicleController>(s);
        root.Add<Game::DeathZoneCollision>();
        root.Add<Kit::CarTouches>();
        // On the car itself: it finds its car when it starts, whatever the order of the starts.
        root.Add<Game::CarFlip>()._flipMagnitude = FlipMagnitude;
    }

    // The colours are recorded before the paint holder restores the player's paint.
    auto& load = root.Add<Menu::CarLoad>();
    load._index = index;
    load._carFrameRenderers.emplace_back(&body, -1);
    load._mirrorRenderers.emplace_back(&cabin, 0);
    load._neon = &neon;
    root.Add<Kit::VehicleSound>();
    auto& holder = root.Add<Kit::PaintHolder>();
    holder.carId = std::to_string(index);
    holder.colors = palette;
    holder.paint = paint;
}

}  // namespace

float CarClearance(const Kit::CarSettings& s) { return Clearance(s); }

Engine::TemplatePtr MakeCarTemplate(const Menu::CarCatalogue& catalogue, int index, CarUse use) {
    const Menu::CarEntry car = catalogue.cars.at(static_cast<std::size_t>(index));
    const std::vector<Color> palette = catalogue.paint;
    auto shapes = std::make_shared<const CarShapes>(MakeShapes(car.settings));
    const std::string name = use == CarUse::Parked ? std::string(ParkedCarName) : car.name;
    return std::make_shared<Engine::Template>(name, [car, shapes, palette, index, use](Engine::SceneObject& root) {
        BuildCar(root, car, *shapes, palette, index, use);
    });
}

void RegisterCarTemplates(const Menu::CarCatalogue& catalogue) {
    Engine::ResourceFolders::Clear(CarTemplatesFolder);
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i)
        Engine::ResourceFolders::Add(CarTemplatesFolder, MakeCarTemplate(catalogue, static_cast<int>(i), CarUse::Drive));
}

std::vector<Menu::CarData> GarageCarData(const Menu::CarCatalogue& catalogue) {
    std::vector<Menu::CarData> out;
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i)
        out.push_back({MakeCarTemplate(catalogue, static_cast<int>(i), CarUse::Show), catalogue.cars[i].price});
    return out;
}

}  // namespace Ravelo::Scenes
