#include "scenes/career/CareerLevels.h"

#include <cmath>
#include <functional>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/kit/MovingObstacle.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "content/Content.h"
#include "level/LevelLighting.h"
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

// An obstacle that drives off on a timer: a kinematic body the kit moves, drawn as a thing that
// moves (its meshes not merged with the still ones).
void MakeMoving(Engine::SceneObject& obj, const Kit::ObstacleData& o) {
    obj.Add<Engine::Body>().kinematic = true;
    obj.Add<Kit::MovingObstacle>().move = o.move;
    std::function<void(Engine::SceneObject&)> unsettle = [&](Engine::SceneObject& part) {
        if (auto* holder = part.Get<Engine::MeshHolder>()) holder->isStatic = false;
        for (auto* c : part.GetTransform().Children()) unsettle(c->Owner());
    };
    unsettle(obj);
}

// Kerbs along the deck's ramp that leave the car a narrow lane up to the upper floor: obstacles
// of the level (a scrape is a touch), laid on the ramp's slope.
void NarrowRamp(Engine::Scene& s, Engine::SceneObject& level, const DeckShape& deck, float lane, LevelLooks& looks,
                std::size_t pick) {
    constexpr float Thick = 0.3f, High = 0.45f;
    const float run = DeckShape::RampRun, rise = DeckShape::Height;
    const float slope = std::atan2(rise, run), length = std::hypot(rise, run);
    const Engine::Quat tilt = Engine::FromEuler({-glm::degrees(slope), 0, 0});
    // Half the kerb's height up from the ramp's top, square to it.
    const Engine::Vec3 lift = tilt * Engine::Vec3(0, High / 2, 0);
    const float midZ = (deck.ramp.min.y + deck.ramp.max.y) / 2, midX = deck.ramp.Center().x;
    for (float side : {-1.f, 1.f}) {
        auto& kerb = s.CreateObject("RampKerb", &level);
        kerb.GetTransform().SetPosition(Engine::Vec3(midX + side * (lane + Thick) / 2, rise / 2, midZ) + lift);
        kerb.GetTransform().SetRotation(tilt);
        kerb.GetTransform().SetLocalScale({Thick, High, length});
        kerb.Add<Engine::BoxCollider>();
        kerb.Add<Kit::Obstacle>();
        looks.Dress(s, kerb, "wall", pick);
    }
}

// The way the bay wants the car: the turn from the bay's heading, and how far off it may stand.
void SetFacing(Kit::ParkingLevel& manager, const Kit::LevelData& data) {
    manager.facing = data.facing;
    manager.facingTurn = std::remainder(data.facingHeading - data.bay.heading, 360.f);
    manager.facingTolerance = data.facingTolerance;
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
    bay.GetTransform().SetLocalPosition({data.bay.position.x, data.bayHeight, data.bay.position.y});
    bay.GetTransform().SetLocalRotation(Heading(data.bay.heading));
    // The bay's heading is the way the car faces parked: its number reads upright for that driver.
    looks.PaintBay(s, bay, data.baySize, index + 1, {0, 1});
    looks.MarkBay(s, bay);

    std::size_t pick = static_cast<std::size_t>(index);
    for (const auto& o : data.obstacles) {
        auto& obj = s.CreateObject(ObstacleName(o.kind), &level);
        obj.GetTransform().SetLocalPosition({o.position.x, o.height + o.size.y / 2, o.position.y});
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
        if (!o.move.path.empty()) MakeMoving(obj, o);
    }

    if (data.narrowRamp > 0)
        if (const auto deck = RampNear(content.city, data)) NarrowRamp(s, level, *deck, data.narrowRamp, looks, pick);

    // Props beside the bay, which the car may knock over without a touch.
    BuildProps(s, level, LevelProps(data), content.props);

    auto& manager = level.Add<Kit::ParkingLevel>();
    manager.seconds = data.seconds;
    manager.bay = bay;
    manager.baySize = data.baySize;
    SetFacing(manager, data);
    if (data.night) level.Add<Game::LevelLighting>().night = true;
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
