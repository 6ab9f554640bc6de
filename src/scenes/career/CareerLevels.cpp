#include "scenes/career/CareerLevels.h"

#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "content/Content.h"
#include "scenes/career/LevelLooks.h"
#include "scenes/city/Props.h"

namespace Ravelo::Scenes {

namespace {

Engine::Quat Heading(float degrees) { return Engine::FromEuler({0, degrees, 0}); }


// Kilograms of a level's cone: the props table's cone, else a cone's usual weight.
float ConeMass(const Game::PropTable& props) {
    const int cone = props.Find("cone");
    return cone >= 0 ? props.kinds[static_cast<std::size_t>(cone)].mass : 3.f;
}

std::string ObstacleName(const std::string& kind) {
    if (kind == "car") return "ParkedCar";
    if (kind == "cone") return "Cone";
    return "Wall";
}

// A level stands at its place in the city; its parts keep the level file's own coordinates.
void BuildLevel(Engine::Scene& s, Engine::SceneObject& container, const Content& content, const Kit::LevelData& data,
                int index, LevelLooks& looks) {
    auto& level = s.CreateObject("Level" + std::to_string(index + 1), &container);
    const Kit::GroundPose place = PlaceOf(content.city, data);
    level.GetTransform().SetLocalPosition({place.position.x, 0, place.position.y});
    level.GetTransform().SetLocalRotation(Heading(place.heading));

    auto& spawn = s.CreateObject("SpawnPoint", &level);
    spawn.GetTransform().SetLocalPosition({data.spawn.position.x, SpawnHeight, data.spawn.position.y});
    spawn.GetTransform().SetLocalRotation(Heading(data.spawn.heading));

    // The bay is paint without a collider; the manager reads its pose.
    auto& bay = s.CreateObject("Bay", &level);
    bay.GetTransform().SetLocalPosition({data.bay.position.x, 0, data.bay.position.y});
    bay.GetTransform().SetLocalRotation(Heading(data.bay.heading));
    // The bay's heading is the way the car faces parked: its number reads upright for that driver.
    looks.PaintBay(s, bay, data.baySize, index + 1, {0, 1});
    looks.MarkBay(s, bay);

    std::size_t pick = static_cast<std::size_t>(index);
    for (const auto& o : data.obstacles) {
        auto& obj = s.CreateObject(ObstacleName(o.kind), &level);
        obj.GetTransform().SetLocalPosition({o.position.x, o.size.y / 2, o.position.y});
        obj.GetTransform().SetLocalRotation(Heading(o.heading));
        obj.GetTransform().SetLocalScale(o.size);
        obj.Add<Engine::BoxCollider>();
        // A cone is a light body the car knocks aside, as heavy as the props' cone (a hit still
        // counts as a touch); walls and parked cars stand.
        if (o.kind == "cone") {
            auto& body = obj.Add<Engine::Body>();
            body.mass = ConeMass(content.props);
            body.startAsleep = true;
        }
        obj.Add<Kit::Obstacle>();
        looks.Dress(s, obj, o.kind, pick++);
    }

    // Props beside the bay, which the car may knock over without a touch.
    BuildProps(s, level, LevelProps(data), content.props);

    auto& manager = level.Add<Kit::ParkingLevel>();
    manager.seconds = data.seconds;
    manager.bay = bay;
    manager.baySize = data.baySize;
    manager.facing = data.facing;
    manager.reward = data.reward;
    level.Hide();
}

}  // namespace

void BuildCareerLevels(Engine::Scene& scene, Engine::SceneObject& container, const Content& content) {
    BuildCareerLevels(scene, container, content, content.levels);
}

void BuildCareerLevels(Engine::Scene& scene, Engine::SceneObject& container, const Content& content,
                       const std::vector<Kit::LevelData>& levels) {
    LevelLooks looks(content.cars);
    for (std::size_t i = 0; i < levels.size(); ++i) BuildLevel(scene, container, content, levels[i], static_cast<int>(i), looks);
}

}  // namespace Ravelo::Scenes
