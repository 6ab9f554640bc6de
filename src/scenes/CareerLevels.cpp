/*
 * Turns the career's level file into scene objects. CareerLevelList reads and checks the file on
 * first use and keeps the result; BuildCareerLevels then makes one object per level under the
 * container, holding a spawn point, the bay, the obstacles and the ParkingLevel that is handed the
 * bay and the time. Positions in the file are flat, so their y becomes the scene's z.
 */
#include "scenes/CareerLevels.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/engine/AppSettings.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/LevelRoute.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "scenes/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Vec3;

constexpr Engine::Color BayColor{0.95f, 0.85f, 0.2f, 1};
constexpr Engine::Color WallColor{0.62f, 0.6f, 0.56f, 1};
constexpr Engine::Color ParkedCarColor{0.25f, 0.45f, 0.7f, 1};
constexpr Engine::Color ConeColor{1.0f, 0.45f, 0.05f, 1};

Engine::Quat Heading(float degrees) { return Engine::FromEuler({0, degrees, 0}); }

// A box primitive of the given size: the mesh and the collider both take it from the scale.
Engine::SceneObject& Box(Engine::Scene& s, Engine::SceneObject& parent, const std::string& name, Vec3 position,
                         float heading, Vec3 size, Engine::Color color) {
    return SceneKit::MakeMesh(s, &parent, name, Engine::Primitive::Box, position, size,
                              Engine::MakeMaterial(name, color), {0, heading, 0})
        .Owner();
}

// An unknown kind is not refused: here and in ObstacleName it falls through to the wall. A new
// kind needs a branch in both, or its colour and name will disagree.
Engine::Color ObstacleColor(const std::string& kind) {
    if (kind == "car") return ParkedCarColor;
    if (kind == "cone") return ConeColor;
    return WallColor;
}

std::string ObstacleName(const std::string& kind) {
    if (kind == "car") return "ParkedCar";
    if (kind == "cone") return "Cone";
    return "Wall";
}

void BuildLevel(Engine::Scene& s, Engine::SceneObject& container, const Kit::LevelData& data, int index) {
    auto& level = s.CreateObject("Level" + std::to_string(index + 1), &container);

    auto& spawn = s.CreateObject("SpawnPoint", &level);
    spawn.GetTransform().SetLocalPosition({data.spawn.position.x, SpawnHeight, data.spawn.position.y});
    spawn.GetTransform().SetLocalRotation(Heading(data.spawn.heading));

    // The bay is a flat marking without a collider; the manager reads its pose.
    auto& bay = Box(s, level, "Bay", {data.bay.position.x, 0.01f, data.bay.position.y}, data.bay.heading,
                    {data.baySize.x, 0.02f, data.baySize.y}, BayColor);

    for (const auto& o : data.obstacles) {
        // The centre is lifted by half the height so that the box stands on the ground: one 1.5
        // high is placed at 0.75.
        auto& obj = Box(s, level, ObstacleName(o.kind), {o.position.x, o.size.y / 2, o.position.y}, o.heading, o.size,
                        ObstacleColor(o.kind));
        obj.Add<Engine::BoxCollider>();
        obj.Add<Kit::Obstacle>();
    }

    auto& manager = level.Add<Kit::ParkingLevel>();
    manager.seconds = data.seconds;
    manager.bay = bay;
    manager.baySize = data.baySize;
    level.Add<Kit::LevelRoute>().waypoints = data.route;
    level.Hide();
}

}  // namespace

std::string CareerLevelsPath() {
    // A variable that is set but empty counts as unset.
    if (const char* p = std::getenv(LevelsVariable); p && *p) return p;
    return Engine::Application().dataFolder + "/levels.json";
}

const std::vector<Kit::LevelData>& CareerLevelList() {
    static std::unique_ptr<std::vector<Kit::LevelData>> loaded;
    // The list is stored only once its count matches, so a failed load throws and the next call
    // reads the file again. After a success neither the file nor the variable is looked at any
    // more, and the returned reference stays good while the program runs.
    if (!loaded) {
        const std::string path = CareerLevelsPath();
        auto levels = Kit::LoadLevels(path);
        if (levels.size() != CareerLevelCount)
            throw std::runtime_error(path + ": holds " + std::to_string(levels.size()) + " levels, the career has " +
                                     std::to_string(CareerLevelCount));
        loaded = std::make_unique<std::vector<Kit::LevelData>>(std::move(levels));
    }
    return *loaded;
}

// Called for its exception: a bad file shows up here, before a scene is half built, and a good one
// is already loaded for BuildCareerLevels.
void CheckCareerLevels() { CareerLevelList(); }

void BuildCareerLevels(Engine::Scene& scene, Engine::SceneObject& container) {
    const auto& levels = CareerLevelList();
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) BuildLevel(scene, container, levels[i], i);
}

}  // namespace Ravelo::Scenes
