#include "scenes/play/CarTemplates.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "bodies/BodyMesh.h"
#include "garage/CarLoad.h"
#include "level/CarFlip.h"
#include "level/DeathZoneCollision.h"
#include "platform/engine/Lamp.h"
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
constexpr Color Amber{1.0f, 0.55f, 0.05f, 1};
constexpr float TyreWidth = 0.3f;
// The flip button sets the car upright once its up axis leans more than 60 degrees from the
// vertical: on its side (where the car flip's measure is 0) as on its roof.
constexpr float FlipMagnitude = -0.5f;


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

// Where the body stands on the car's wheels.
Bodies::BodyFrame FrameOf(const Kit::CarSettings& s) {
    Bodies::BodyFrame f =
        Bodies::FrameFor(s.size, s.wheelRadius, s.wheelBase, s.track, s.suspensionRest, s.suspensionStiffness);
    f.tyreWidth = TyreWidth;
    return f;
}

// The height of the body's underside above the ground once the springs carry the car.
float Clearance(const Kit::CarSettings& s) { return FrameOf(s).clearance; }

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
    Bodies::BodyShapes body;
    Engine::MeshDataPtr paint, glass, interior, steeringWheel;
    WheelShapes wheel;
    float bottom = 0;
};

Engine::MeshDataPtr Shared(Engine::MeshData m) { return std::make_shared<const Engine::MeshData>(std::move(m)); }

// The car's body from its style, its size and where the physics hangs its wheels.
CarShapes MakeShapes(const Kit::CarSettings& s, const Bodies::BodyStyle& style) {
    CarShapes out;
    const Bodies::BodyFrame frame = FrameOf(s);
    out.bottom = frame.clearance;
    out.body = Bodies::BuildBody(style, frame);
    out.paint = Shared(std::move(out.body.paint));
    out.glass = Shared(std::move(out.body.glass));
    out.interior = Shared(std::move(out.body.interior));
    out.steeringWheel = Shared(std::move(out.body.steeringWheel));
    out.wheel = MakeWheel(s.wheelRadius, TyreWidth);
    return out;
}

// The headlights' beam: one spot between the two lamps, tipped a little down to the road. It
// lights only in the dark (docs/rendering.md).
void AddHeadlightBeam(Engine::SceneObject& root, const Bodies::BodyShapes& body) {
    auto& beam = root.GetScene().CreateObject("HeadlightBeam", &root);
    beam.GetTransform().SetLocalPosition((body.headlights[0].center + body.headlights[1].center) / 2.f);
    beam.GetTransform().SetLocalEulerAngles({7, 0, 0});
    auto& lamp = beam.Add<Engine::Lamp>();
    lamp.color = {1, 0.96f, 0.86f, 1};
    lamp.intensity = 4.5f;
    lamp.range = 26;
    lamp.spotAngle = 30;
}

void BuildCar(Engine::SceneObject& root, const Menu::CarEntry& car, const CarShapes& shapes,
              const std::vector<Color>& palette, CarUse use) {
    const Kit::CarSettings& s = car.settings;
    const Vec3 size = s.size;
    if (use != CarUse::Parked) root.SetTag(PlayerTag);

    // Every copy gets its own materials: painting the car on the stand paints that car only.
    // The paint under a clear coat: the renderer's metal surface.
    auto paint = Surfaced("paint", car.body, Engine::Surface::Metal);
    // A parked car's windows are dark and opaque: nobody sits inside, and opaque glass draws with
    // the rest of the car instead of one by one after everything else.
    Color glassColor = car.glass;
    if (use == CarUse::Parked) glassColor.a = 1;
    auto glass = Surfaced("glass", glassColor, Engine::Surface::Glass);

    auto& body = CustomPart(root, CarParts::Body, shapes.paint, paint);
    auto& cabin = CustomPart(root, CarParts::Glass, shapes.glass, glass);
    // Seen through the glass: the seats, the dashboard and the steering wheel.
    auto inside = Surfaced("interior", {0.11f, 0.11f, 0.12f, 1}, Engine::Surface::Tyre);
    CustomPart(root, "Interior", shapes.interior, inside);
    auto& steering = root.GetScene().CreateObject("SteeringWheel", &root);
    steering.GetTransform().SetLocalPosition(shapes.body.steeringWheelAt);
    steering.GetTransform().SetLocalEulerAngles({shapes.body.steeringWheelTilt, 0, 0});
    CustomPart(steering, "Rim", shapes.steeringWheel, inside);
    // Dark bumpers across the ends, as wide as the nose and the tail.
    auto trim = Surfaced("trim", Tyre, Engine::Surface::Tyre);
    const float bottom = shapes.bottom;
    for (const auto* lamp : {&shapes.body.headlights[1], &shapes.body.taillights[1]}) {
        if (!shapes.body.bumpers) break;
        const float end = lamp->center.z > 0 ? 1.f : -1.f;
        Part(root, "Bumper", Engine::Primitive::Box, {0, bottom + 0.12f, end * (size.z / 2 + 0.02f)},
             {2 * std::abs(shapes.body.frontIndicators[1].center.x) + 0.1f, 0.14f, 0.08f}, trim);
    }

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
    Engine::MaterialPtr indicators[2] = {Lamp("indicator", Amber), Lamp("indicator", Amber)};
    auto place = [&](const char* name, const Bodies::LampPlace& at, const Engine::MaterialPtr& m) {
        Part(root, name, Engine::Primitive::Box, at.center, at.size, m);
    };
    for (int i = 0; i < 2; ++i) {
        place("Headlight", shapes.body.headlights[i], head);
        place("Taillight", shapes.body.taillights[i], tail);
        place("ReverseLight", shapes.body.reversingLights[i], reverse);
        place("Indicator", shapes.body.frontIndicators[i], indicators[i]);
        place("Indicator", shapes.body.rearIndicators[i], indicators[i]);
        indicators[i]->brightness = 0;
    }
    tail->brightness = CarLooks::TailOn;
    reverse->brightness = 0;

    // A parked car keeps its wheels and lamps as they are built.
    if (use == CarUse::Parked) return;
    AddHeadlightBeam(root, shapes.body);
    auto& looks = root.Add<CarLooks>();
    looks.wheelRadius = s.wheelRadius;
    looks.wheels = std::move(wheels);
    looks.headLamp = head;
    looks.brakeLamp = tail;
    looks.reverseLamp = reverse;
    looks.indicators[0] = indicators[0];
    looks.indicators[1] = indicators[1];
    looks.steeringWheel = &steering.GetTransform();
    looks.steeringWheelTilt = shapes.body.steeringWheelTilt;
    auto& neonObject = root.GetScene().CreateObject(CarParts::Neon, &root);
    auto& neon = neonObject.Add<Engine::Projector>();
    neon.material = Lamp("neon", car.neon);
    neon.size = {size.x + 0.7f, size.z + 0.7f};

    if (use == CarUse::Drive) {
        root.Add<Engine::Body>();
        // A compound of boxes close to the body: what the player sees is what the car meets.
        for (const Bodies::BodyBox& box : shapes.body.colliders) root.Add<Engine::BoxCollider>(box.size).center = box.center;
        root.Add<Kit::VehicleController>(s);
        root.Add<Game::DeathZoneCollision>();
        root.Add<Kit::CarTouches>();
        // On the car itself: it finds its car when it starts, whatever the order of the starts.
        root.Add<Game::CarFlip>()._flipMagnitude = FlipMagnitude;
    }

    // The colours are recorded before the paint holder restores the player's paint.
    auto& load = root.Add<Menu::CarLoad>();
    load._index = car.slot;  // the suffix of its colour keys
    load._carFrameRenderers.emplace_back(&body, -1);
    load._mirrorRenderers.emplace_back(&cabin, 0);
    load._neon = &neon;
    root.Add<Kit::VehicleSound>();
    auto& holder = root.Add<Kit::PaintHolder>();
    holder.carId = std::to_string(car.slot);
    holder.colors = palette;
    holder.paint = paint;
}

}  // namespace

float CarClearance(const Kit::CarSettings& s) { return Clearance(s); }

// The shapes of a car, built once per process for each body and size however many scenes,
// parked cars and templates show it: the content does not change while the game runs.
std::shared_ptr<const CarShapes> SharedShapes(const Kit::CarSettings& s, const Bodies::BodyStyle& style) {
    const Bodies::BodyFrame f = FrameOf(s);
    char key[640];
    std::snprintf(key, sizeof key, "%s|%s|%a %a %a|%a %a %a %a|%a %a %a %a %a %a %a %a %a %a %a %a %a %a %d %d",
                  style.name.c_str(), style.obj.c_str(), f.size.x, f.size.y, f.size.z, f.clearance, f.wheelRadius, f.wheelBase, f.track,
                  style.bonnet, style.windscreen, style.roof, style.rearScreen, style.belt, style.nose, style.tail,
                  style.bedDepth, style.tumblehome, style.noseWidth, style.tailWidth, style.archFlare, style.spoiler,
                  f.tyreWidth, int(style.deck), int(style.hasRoof));
    static std::map<std::string, std::shared_ptr<const CarShapes>> built;
    auto& shapes = built[key];
    if (!shapes) shapes = std::make_shared<const CarShapes>(MakeShapes(s, style));
    return shapes;
}

std::vector<Bodies::BodyBox> CarColliders(const Menu::CarEntry& car) {
    return SharedShapes(car.settings, car.style)->body.colliders;
}

Engine::TemplatePtr MakeCarTemplate(const Menu::CarCatalogue& catalogue, int index, CarUse use) {
    const Menu::CarEntry car = catalogue.cars.at(static_cast<std::size_t>(index));
    const std::vector<Color> palette = catalogue.paint;
    auto shapes = SharedShapes(car.settings, car.style);
    const std::string name = use == CarUse::Parked ? std::string(ParkedCarName) : car.name;
    return std::make_shared<Engine::Template>(name, [car, shapes, palette, use](Engine::SceneObject& root) {
        BuildCar(root, car, *shapes, palette, use);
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
        out.push_back({MakeCarTemplate(catalogue, static_cast<int>(i), CarUse::Show), catalogue.cars[i].price,
                       catalogue.cars[i].slot});
    return out;
}

}  // namespace Ravelo::Scenes
