/*
 * Builds the catalogue's cars from boxes and cylinders, all measured from the car's settings.
 * MakeCarTemplate wraps a copy of an entry in a template, and BuildCar fills the root whenever
 * that template is instantiated. The use decides how far the builder goes: a parked car stops
 * after its lamps, a show car goes on to neon, paint and sound, and a driven car gets physics as
 * well. ParkedCars instantiates its templates the same way, then swaps the materials of each copy
 * for shared ones.
 */
#include "scenes/CarTemplates.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "garage/CarLoad.h"
#include "level/DeathZoneCollision.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/PaintHolder.h"
#include "platform/kit/VehicleController.h"
#include "platform/kit/VehicleSound.h"
#include "scenes/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Color;
using Engine::Vec3;

constexpr Color Tyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color Hub{0.72f, 0.74f, 0.78f, 1};
constexpr Color Headlight{1.0f, 0.97f, 0.85f, 1};
constexpr Color Taillight{0.95f, 0.08f, 0.06f, 1};
constexpr float Gravity = 9.81f;

// Shares of the car's height and length taken by its parts.
constexpr float LowerBodyHeight = 0.52f;
// A length, not a share: it is taken off the height as it stands, while the shares are multiplied
// by the car's size.
constexpr float RoofThickness = 0.07f;
constexpr float CabinLength = 0.5f, CabinWidth = 0.86f, CabinBack = 0.08f;

Engine::MeshRenderer& Part(Engine::SceneObject& root, const char* name, Engine::Primitive shape, Vec3 at,
                           Vec3 scale, Engine::MaterialPtr material, Vec3 euler = Vec3(0)) {
    return SceneKit::MakeMesh(root.GetScene(), &root, name, shape, at, scale, std::move(material), euler);
}

Engine::MaterialPtr Lamp(const char* name, Color c) {
    auto m = Engine::MakeMaterial(name, c);
    m->emissive = true;
    return m;
}

// The height of the body box's bottom above the ground once the springs carry the car: the
// springs' rest length less their compression under a quarter of the weight each.
float Clearance(const Kit::CarSettings& s) {
    // The mass cancels out, since the stiffness counts per unit of it: a rest length of 0.3 and a
    // stiffness of 35 give 0.3 - 9.81 / 140 = 0.23. The floor of 0.05 keeps the body off the
    // ground when soft springs would sink further.
    return std::max(0.05f, s.suspensionRest - Gravity / (4 * s.suspensionStiffness));
}

void BuildCar(Engine::SceneObject& root, const Menu::CarEntry& car, const std::vector<Color>& palette, int index,
              CarUse use) {
    const Kit::CarSettings& s = car.settings;
    const Vec3 size = s.size;
    const float bottom = Clearance(s);
    if (use != CarUse::Parked) root.SetTag(PlayerTag);

    // Every copy gets its own materials: painting the car on the stand paints that car only.
    auto paint = Engine::MakeMaterial("paint", car.body);
    auto glass = Engine::MakeMaterial("glass", car.glass);

    // Body, cabin and roof stack without gaps. With the bottom at 0.23 and a height of 1.4, the
    // body ends at 0.23 + 0.728 = 0.958, the roof's top is at 1.63, and the cabin fills the 0.602
    // left under the 0.07 of roof.
    const float lowerTop = bottom + size.y * LowerBodyHeight;
    auto& body = Part(root, CarParts::Body, Engine::Primitive::Box, {0, (bottom + lowerTop) / 2, 0},
                      {size.x, lowerTop - bottom, size.z}, paint);
    const float roofTop = bottom + size.y;
    const float cabinZ = -size.z * CabinBack;
    auto& cabin = Part(root, CarParts::Glass, Engine::Primitive::Box,
                       {0, (lowerTop + roofTop - RoofThickness) / 2, cabinZ},
                       {size.x * CabinWidth, roofTop - RoofThickness - lowerTop, size.z * CabinLength}, glass);
    Part(root, CarParts::Roof, Engine::Primitive::Box, {0, roofTop - RoofThickness / 2, cabinZ},
         {size.x * (CabinWidth + 0.02f), RoofThickness, size.z * (CabinLength - 0.02f)}, paint);
    // Pillars at the corners of the cabin frame the windows.
    const float cabinHeight = roofTop - RoofThickness - lowerTop;
    for (float side : {-1.f, 1.f})
        for (float end : {-1.f, 1.f})
            Part(root, "Pillar", Engine::Primitive::Box,
                 {side * size.x * CabinWidth / 2, lowerTop + cabinHeight / 2, cabinZ + end * size.z * CabinLength / 2},
                 {0.09f, cabinHeight, 0.12f}, paint);
    // A dark sill and bumpers under the paint.
    auto trim = Engine::MakeMaterial("trim", Tyre);
    Part(root, "Sill", Engine::Primitive::Box, {0, bottom + 0.06f, 0}, {size.x + 0.02f, 0.12f, size.z + 0.06f}, trim);

    // The wheels stand where the kit hangs its wheels: on the ground, track and wheel base apart.
    auto tyre = Engine::MakeMaterial("tyre", Tyre);
    auto hub = Engine::MakeMaterial("hub", Hub);
    const float r = s.wheelRadius;
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.f : 1.f) * (s.track / 2 + 0.04f);
        const float z = (i < 2 ? 1.f : -1.f) * s.wheelBase / 2;
        // The quarter turn about z lays the cylinder's axis across the car, so the y scale sets
        // the wheel's width. The centre at height r puts the tyre's lowest point on the ground.
        // The hub is a little longer along the axle than the tyre, so it shows on both faces.
        Part(root, "Wheel", Engine::Primitive::Cylinder, {x, r, z}, {2 * r, 0.3f, 2 * r}, tyre, {0, 0, 90});
        Part(root, "Hub", Engine::Primitive::Cylinder, {x, r, z}, {r, 0.32f, r}, hub, {0, 0, 90});
    }

    auto head = Lamp("headlight", Headlight);
    auto tail = Lamp("taillight", Taillight);
    const float lampY = lowerTop - 0.12f;
    for (float side : {-1.f, 1.f}) {
        Part(root, "Headlight", Engine::Primitive::Box, {side * size.x * 0.32f, lampY, size.z / 2 + 0.01f},
             {size.x * 0.2f, 0.1f, 0.04f}, head);
        Part(root, "Taillight", Engine::Primitive::Box, {side * size.x * 0.34f, lampY, -size.z / 2 - 0.01f},
             {size.x * 0.18f, 0.08f, 0.04f}, tail);
    }

    if (use == CarUse::Parked) return;
    auto& neonObject = root.GetScene().CreateObject(CarParts::Neon, &root);
    auto& neon = neonObject.Add<Engine::Projector>();
    neon.material = Lamp("neon", car.neon);
    neon.size = {size.x + 0.7f, size.z + 0.7f};

    if (use == CarUse::Drive) {
        root.Add<Engine::Body>();
        // The box is raised by the clearance, which leaves the space under the body to the
        // springs; centred on the root it would reach below the ground.
        root.Add<Engine::BoxCollider>(size).center = {0, bottom + size.y / 2, 0};
        root.Add<Kit::VehicleController>(s);
        root.Add<Game::DeathZoneCollision>();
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
    // The body, roof and pillars were all given this one material, so repainting it recolours them
    // together.
    holder.paint = paint;
}

}  // namespace

Engine::TemplatePtr MakeCarTemplate(const Menu::CarCatalogue& catalogue, int index, CarUse use) {
    // An index outside the catalogue throws here, a negative one too, as the cast makes it huge.
    // The lambda below holds copies of the entry and the palette, so the template may outlive the
    // catalogue.
    const Menu::CarEntry car = catalogue.cars.at(static_cast<std::size_t>(index));
    const std::vector<Color> palette = catalogue.paint;
    return std::make_shared<Engine::Template>(car.name, [car, palette, index, use](Engine::SceneObject& root) {
        BuildCar(root, car, palette, index, use);
    });
}

void RegisterCarTemplates(const Menu::CarCatalogue& catalogue) {
    // Clearing first keeps a second call from listing the cars twice, and adding in order makes a
    // car's position in the folder its index.
    Engine::ResourceFolders::Clear(CarTemplatesFolder);
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i)
        Engine::ResourceFolders::Add(CarTemplatesFolder, MakeCarTemplate(catalogue, static_cast<int>(i), CarUse::Drive));
}

ParkedCars::ParkedCars(const Menu::CarCatalogue& catalogue) : _materials(catalogue.cars.size()) {
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i) {
        _cars.push_back(MakeCarTemplate(catalogue, static_cast<int>(i), CarUse::Parked));
        const auto& s = catalogue.cars[i].settings;
        _sizes.push_back({s.size.x, Clearance(s) + s.size.y, s.size.z});
    }
}

Engine::SceneObject& ParkedCars::Make(Engine::Scene& scene, Engine::SceneObject& parent, std::size_t i,
                                      Engine::Vec3 at, Engine::Quat rotation) {
    auto& car = scene.Instantiate(*_cars.at(i), &parent.GetTransform());
    car.GetTransform().SetLocalPosition(at);
    car.GetTransform().SetLocalRotation(rotation);
    auto& shared = _materials[i];
    std::function<void(Engine::SceneObject&)> settle = [&](Engine::SceneObject& o) {
        if (auto* holder = o.Get<Engine::MeshHolder>()) holder->isStatic = true;
        // The first copy of car i leaves its materials in the map; later copies find the same
        // names there and drop their own. Two different materials of one car must therefore not
        // share a name, or the first would replace the second.
        if (auto* r = o.Get<Engine::MeshRenderer>())
            for (auto& m : r->materials)
                if (m) m = shared.try_emplace(m->name, m).first->second;
        for (auto* c : o.GetTransform().Children()) settle(c->Owner());
    };
    settle(car);
    return car;
}

// Entry i is car i of the catalogue, the same index its CarLoad carries.
std::vector<Menu::CarData> GarageCarData(const Menu::CarCatalogue& catalogue) {
    std::vector<Menu::CarData> out;
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i)
        out.push_back({MakeCarTemplate(catalogue, static_cast<int>(i), CarUse::Show), catalogue.cars[i].price});
    return out;
}

}  // namespace Ravelo::Scenes
