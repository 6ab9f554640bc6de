// Free drive's objects in the city: coins, pickup points, markers, the car recovery and the
// autopilot's round. The HUD is in FreeDriveHud.cpp, the props in Props.cpp.
#include "scenes/freedrive/FreeDrive.h"

#include <cmath>
#include <memory>
#include <string>

#include "controls/ArrowPointer.h"
#include "controls/DestroyCoin.h"
#include "controls/EffectBurst.h"
#include "controls/LvlsPoint.h"
#include "level/DeathZoneCollision.h"
#include "level/DeathZoneResponse.h"
#include "platform/engine/Audio.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"
#include "platform/kit/LevelRoute.h"
#include "scenes/city/Props.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/SceneKit.h"

namespace Ravelo::Scenes {

namespace {

using Engine::Vec3;

constexpr Engine::Color Gold{1.0f, 0.78f, 0.12f, 1};
constexpr Engine::Color PickupGlow{0.3f, 0.9f, 1.0f, 0.55f};
constexpr Engine::Color MarkerColor{1.0f, 0.42f, 0.1f, 1};
constexpr float CoinHeight = 1.1f;      // the coin's centre above the ground, metres
constexpr float CoinSize = 1.1f;        // across, metres
constexpr Vec3 CoinTrigger{2.2f, 3, 2.2f};
constexpr Vec3 PickupTrigger{4, 3, 4};
// Free drive's ground is the streets: a car put back faces along the nearer street axis.
constexpr float StreetAxis = 90;
// A car put back stands this far inside its street's ends and kerbs, metres.
constexpr float RoadInset = 2.5f;

Engine::MaterialPtr Glowing(const char* name, Engine::Color c, float brightness) {
    auto m = Engine::MakeMaterial(name, c);
    m->emissive = true;
    m->brightness = brightness;
    return m;
}

// The coins' objects, in the order of the data.
std::vector<Engine::SceneObject*> BuildCoins(Engine::Scene& s, Engine::SceneObject& root,
                                             const std::vector<CoinData>& coins) {
    auto gold = Glowing("coin", Gold, 1.2f);
    auto& group = s.CreateObject("Coins", &root);
    std::vector<Engine::SceneObject*> made;
    for (const CoinData& c : coins) {
        auto& coin = s.CreateObject(Objects::CoinPrefix + std::to_string(c.index), &group);
        made.push_back(&coin);
        coin.GetTransform().SetPosition({c.position.x, c.height + CoinHeight, c.position.y});
        coin.Add<Engine::BoxCollider>(CoinTrigger, true);
        coin.Add<Controls::DestroyCoin>().MoneyIndex = c.index;
        // A disc standing on its edge; it spins about its up axis in a child, under the still
        // trigger.
        auto& spin = s.CreateObject(Controls::DestroyCoin::SpinName, &coin);
        SceneKit::MakeMesh(s, &spin, "CoinFace", Engine::Primitive::Cylinder, Vec3(0), {CoinSize, 0.14f, CoinSize},
                           gold, {90, 0, 0});
    }
    return made;
}

// The sparkle a pickup leaves: a burst of particles that removes itself.
Engine::TemplatePtr Burst(Engine::Color color) { return Controls::EffectBurst::Make("PickupBurst", {color}, 0.8f, 0.14f); }

void BuildPickups(Engine::Scene& s, Engine::SceneObject& root, const std::vector<PickupData>& pickups) {
    auto glow = Glowing("pickup", PickupGlow, 1.1f);
    auto& group = s.CreateObject(Objects::Pickups, &root);
    int i = 0;
    for (const PickupData& p : pickups) {
        auto& point = s.CreateObject("Pickup" + std::to_string(i++), &group);
        point.GetTransform().SetPosition({p.position.x, p.height + 0.05f, p.position.y});
        point.Add<Engine::BoxCollider>(PickupTrigger, true).center = {0, PickupTrigger.y / 2, 0};
        auto& pickup = point.Add<Controls::LvlsPoint>();
        pickup.rotate = p.turn != 0;
        pickup.rotationSpeed = p.turn;
        if (!p.sound.empty()) pickup.collectSound = Engine::NamedSound(p.sound);
        if (p.effect) pickup.collectEffect = Burst(p.effectColor);
        // A ring of light on the ground with four posts, which the turning shows; they turn in a
        // child, under the still trigger.
        auto& spin = s.CreateObject(Controls::LvlsPoint::SpinName, &point);
        SceneKit::MakeMesh(s, &spin, "PickupRing", Engine::Primitive::Cylinder, {0, 0.02f, 0}, {3.6f, 0.04f, 3.6f},
                           glow);
        for (int k = 0; k < 4; ++k) {
            const float a = glm::radians(90.f * static_cast<float>(k));
            SceneKit::MakeMesh(s, &spin, "PickupPost", Engine::Primitive::Box,
                               {1.6f * std::sin(a), 0.4f, 1.6f * std::cos(a)}, {0.2f, 0.8f, 0.2f}, glow);
        }
    }
}

void BuildMarkers(Engine::Scene& s, Engine::SceneObject& root, const std::vector<MarkerData>& markers) {
    auto paint = Glowing("marker", MarkerColor, 1.3f);
    auto& group = s.CreateObject(Objects::Markers, &root);
    int i = 0;
    for (const MarkerData& m : markers) {
        auto& marker = s.CreateObject("Marker" + std::to_string(i++), &group);
        marker.GetTransform().SetPosition({m.position.x, m.height, m.position.y});
        marker.Add<Controls::ArrowPointer>();
        // An arrow pointing down: a shaft and a head of two crossed, tilted slabs.
        SceneKit::MakeMesh(s, &marker, "MarkerShaft", Engine::Primitive::Box, {0, 0.9f, 0}, {0.45f, 1.4f, 0.45f}, paint);
        for (float turn : {0.f, 90.f})
            SceneKit::MakeMesh(s, &marker, "MarkerHead", Engine::Primitive::Box, {0, 0, 0}, {0.95f, 0.95f, 0.25f}, paint,
                               {0, turn, 45});
    }
}

}  // namespace

Vec3 OnTheRoad(const std::vector<std::pair<Engine::Vec2, Engine::Vec2>>& streets, Vec3 place) {
    const Engine::Vec2 p{place.x, place.z};
    Engine::Vec2 best = p;
    float bestOff = -1;
    for (const auto& [lo, hi] : streets) {
        // Inside by the car's half length, where the street is wide enough for it.
        const Engine::Vec2 inset = glm::min(Engine::Vec2(RoadInset), (hi - lo) / 2.f);
        const Engine::Vec2 at = glm::clamp(p, lo + inset, hi - inset);
        const float off = glm::length(at - p);
        if (bestOff < 0 || off < bestOff) best = at, bestOff = off;
    }
    return {best.x, place.y, best.y};
}

MapLayout MapOf(const CityData& city) {
    MapLayout m;
    m.worldMin = city.world.min;
    m.worldMax = city.world.max;
    const float h = city.road / 2;
    if (city.streetsX.empty() || city.streetsZ.empty()) return m;
    const float z0 = city.streetsZ.front() - h, z1 = city.streetsZ.back() + h;
    const float x0 = city.streetsX.front() - h, x1 = city.streetsX.back() + h;
    for (float x : city.streetsX) m.streets.push_back({{x - h, z0}, {x + h, z1}});
    for (float z : city.streetsZ) m.streets.push_back({{x0, z - h}, {x1, z + h}});
    return m;
}

FreeDriveParts BuildFreeDrive(Engine::Scene& scene, const CityData& city, const Game::PropTable& props) {
    const FreeDriveData& data = city.freeDrive;
    FreeDriveParts parts;
    auto& root = scene.CreateObject(Objects::FreeDrive);
    parts.root = &root;
    const auto coins = BuildCoins(scene, root, data.coins);
    BuildPickups(scene, root, data.pickups);
    BuildMarkers(scene, root, data.markers);

    auto& recovery = scene.CreateObject(Objects::CarRecovery, &root).Add<Kit::CarRecovery>();
    recovery.streetHeading = [](Vec3, float heading) {
        return std::fmod(std::round(heading / StreetAxis) * StreetAxis + 360, 360.f);
    };
    recovery.roadPlace = [streets = MapOf(city).streets](Vec3 place) { return OnTheRoad(streets, place); };
    parts.recovery = &recovery;
    if (!data.drive.empty())
        scene.CreateObject(Objects::FreeDriveRoute, &root).Add<Kit::LevelRoute>().waypoints = data.drive;
    parts.hud = &BuildFreeDriveHud(scene, root, data, coins, MapOf(city));

    BuildProps(scene, scene.CreateObject(Objects::Props), data.props, props);
    // Far below the ground: a car that somehow leaves the world falls into it. What a fall
    // costs answers the water's death zone as well.
    auto& deathZone = scene.CreateObject(Objects::DeathZone);
    deathZone.SetTag(Game::DeathZoneCollision::DefaultDeathZoneTag);
    deathZone.GetTransform().SetPosition({0, -20, 0});
    deathZone.Add<Engine::BoxCollider>(Engine::Vec3(4000, 10, 4000), true);
    scene.CreateObject(Objects::DeathZoneResponse).Add<Game::DeathZoneResponse>()._recovery = recovery;
    return parts;
}

}  // namespace Ravelo::Scenes
