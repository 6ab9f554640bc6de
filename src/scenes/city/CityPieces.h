#pragma once
// The pieces the city is built of, shared by the builder files: one material per kind of surface
// (so the renderer can merge everything of a kind), static meshes, static colliders, and the
// props that stand in rows. Heights: the ground's top is y = 0, pavements stand PavementHeight
// above it, paint lies PaintLift above what it is painted on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "scenes/city/ParkedCars.h"
#include "content/City.h"

namespace Ravelo::Scenes::City {

inline constexpr float PavementHeight = 0.15f;
inline constexpr float KerbHeight = 0.18f;
inline constexpr float KerbWidth = 0.3f;
// The renderer's rule: paint lies 2 cm above what it is painted on.
inline constexpr float PaintLift = 0.02f;
inline constexpr float LineWidth = 0.12f;
inline constexpr float FloorHeight = 3.2f;
inline constexpr float BuildingDepth = 20;
// The height of a row's collider: the car meets only its foot.
inline constexpr float RowColliderHeight = 4;

struct Materials {
    Materials();
    Engine::MaterialPtr asphalt, paint, pavement, kerb, concrete, grass, water, metal, lamp, wood, bark, leaves;
    Engine::MaterialPtr warning;  // yellow paint where the quay lies open
    std::array<Engine::MaterialPtr, 6> walls;  // the buildings' colours: brick, and one glass front
    std::array<Engine::MaterialPtr, 3> containers;
};

// A number in [0, 1) from a seed and an index: the same city on every run.
float Hash01(std::uint32_t seed, std::uint32_t index);

class Builder {
public:
    Builder(Engine::Scene& scene, Engine::SceneObject& root, const CityData& city, const Menu::CarCatalogue& cars);

    Engine::Scene& scene;
    Engine::SceneObject& root;
    const CityData& city;
    Materials m;

    // Static meshes under the city's root; position is the centre, heading degrees about y.
    Engine::SceneObject& Box(const char* name, Engine::Vec3 centre, Engine::Vec3 size, const Engine::MaterialPtr& mat,
                             float heading = 0, Engine::SceneObject* parent = nullptr);
    Engine::SceneObject& Cylinder(const char* name, Engine::Vec3 centre, Engine::Vec3 size,
                                  const Engine::MaterialPtr& mat, Engine::SceneObject* parent = nullptr);
    Engine::SceneObject& Sphere(const char* name, Engine::Vec3 centre, Engine::Vec3 size,
                                const Engine::MaterialPtr& mat);
    // A painted rectangle lying flat at height y (plus the paint's lift), size across x and z
    // before the heading.
    Engine::SceneObject& Paint(const char* name, Engine::Vec2 centre, float y, Engine::Vec2 size, float heading = 0,
                               Engine::SceneObject* parent = nullptr);
    // A static box collider with no mesh.
    void Solid(const char* name, Engine::Vec3 centre, Engine::Vec3 size, float heading = 0, float pitch = 0);

    // Ground between kerbs: kerb stones round rect, and either a raised slab over all of it or a
    // ring of pavement round ground-level asphalt. The slab's surface is `top` (pavement, grass).
    void RaisedBlock(const CityRect& rect, const Engine::MaterialPtr& top);
    void PavementRing(const CityRect& rect);

    // A row of buildings of varied width and height along one side: from a to b (x, z) on the
    // street side, standing back towards `inward` (a unit axis vector), `gap` metres left free
    // in the middle.
    void BuildingRow(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 inward, float baseY, int floorsMin, int floorsMax,
                     std::uint32_t seed, float gap = 0, float depth = BuildingDepth);

    void Lamp(Engine::Vec2 at, float baseY);
    void Tree(Engine::Vec2 at, float baseY);
    void Bench(Engine::Vec2 at, float baseY, float heading);
    // A parked car of the catalogue (its shape and colours), standing on its wheels, with a
    // static collider the size of the car.
    void ParkedCar(Engine::Vec2 at, float baseY, float heading, std::uint32_t pick);

    // A row of parking bays: count bays side by side from `start` along `along` (unit), each
    // `width` wide and `length` deep towards `depth` (unit); some are taken by parked cars.
    void BayRow(Engine::Vec2 start, Engine::Vec2 along, Engine::Vec2 depth, int count, float width, float length,
                float baseY, std::uint32_t seed, float taken);

    int parkedCars = 0;

private:
    ParkedCars _cars;
};

// The parts of the city, in CityWorld.cpp and CityBlocks.cpp.
void BuildStreets(Builder& b);
void BuildStreetRows(Builder& b);
void BuildEdges(Builder& b);
void BuildBlock(Builder& b, const CityBlock& block);

}  // namespace Ravelo::Scenes::City
