// The city of assets/city.json: a bad city file stops the game with one line, and the world the
// loader expands stays inside its edges, static, with a material per kind of surface.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "testing/Harness.h"
#include "support/ShippedContent.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "scenes/career/CareerLevels.h"
#include "content/City.h"
#include "scenes/city/CityWorld.h"
#include "scenes/city/ParkedCars.h"
#include "content/Content.h"
#include "support/BadFiles.h"
#include "support/Files.h"

using nlohmann::json;
namespace Scenes = Ravelo::Scenes;

using BadFiles::GameFile;

TEST(CityFile, ABadCityStopsTheGameWithOneLineNamingTheFileAndTheObject) {
    struct Row {
        const char* name;
        std::function<void(json& city, json& levels)> change;  // null: no city file at all
        std::string says;
        bool blamesLevels = false;  // the line names the level file rather than the city's
        std::string raw = {};       // the city file's text instead of the game's city changed
    };
    const Row rows[] = {
        {"missing", nullptr, "cannot be read"},
        {"malformed", [](json&, json&) {}, "malformed JSON", false, "{\"world\": "},
        {"not-an-object", [](json&, json&) {}, "is not an object", false, "[1, 2]"},
        {"block-off-grid",
         [](json& c, json&) { c["blocks"].push_back({{"cell", {4, 0}}, {"kind", "park"}}); },
         "block 16: \"cell\" [4, 0] is outside the street grid"},
        {"place-outside", [](json& c, json&) { c["places"][0]["position"] = {900, 0}; },
         "place \"North car park\": position [900"},
        {"clear-outside", [](json& c, json&) { c["places"][4]["clear"] = {-200, 0, 8, 44}; },
         "place \"High street\": the corner of \"clear\""},
        {"prop-outside", [](json& c, json&) { c["props"] = {{{"kind", "cone"}, {"position", {0, 301}}}}; },
         "prop 0: position [0"},
        {"spawn-outside", [](json& c, json&) { c["spawn"]["position"] = {-301, 0}; }, "spawn: position"},
        {"street-outside", [](json& c, json&) { c["streets"]["x"].push_back(295); }, "streets: the street at 295"},
        {"unknown-kind", [](json& c, json&) { c["blocks"][2]["kind"] = "castle"; }, "block 2: \"kind\" is not one of"},
        {"no-waterfront", [](json& c, json&) { c.erase("waterfront"); }, "waterfront: no \"waterfront\""},
        {"opening-off-street", [](json& c, json&) { c["waterfront"]["openings"] = {100}; },
         "waterfront: opening 100.000000 is not the x of a street"},
        // Figures beyond any type or beyond any city.
        {"number-beyond-a-double", [](json&, json&) {}, "malformed JSON", false, "{\"world\": {\"min\": [1e400, 0]}}"},
        {"heading-1e30", [](json& c, json&) { c["spawn"]["heading"] = 1e30; }, "spawn: \"heading\" must be from"},
        {"edge-1e39", [](json& c, json&) { c["world"]["max"] = {1e39, 300}; }, "world: \"max\" must hold numbers from"},
        {"level-place", [](json&, json& l) { l["levels"][3]["place"] = "Nowhere"; },
         "level 4 (Angled bay): \"place\" \"Nowhere\" is not a place of ", true},
    };
    TestFiles::TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        json city = GameFile("city.json"), levels = GameFile("levels.json");
        std::optional<std::string> cityText;
        if (row.change) {
            row.change(city, levels);
            cityText = row.raw.empty() ? city.dump() : row.raw;
        }
        const std::string cityPath = dir / (std::string(row.name) + "-city.json");
        const std::string levelsPath = dir / (std::string(row.name) + "-levels.json");
        const std::string said = BadFiles::ExpectRefused(
            dir, row.name, {{Scenes::CityVariable, cityPath, cityText}, {Ravelo::Game::LevelsVariable, levelsPath, levels.dump()}});
        EXPECT_EQ(said.rfind("parking: " + (row.blamesLevels ? levelsPath : cityPath), 0), 0u) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
    }
}

// The whole city: every mesh but the water's surface inside the world's edges and marked static,
// one material per kind shared by all its meshes, and solid ground under every street.
TEST(CityWorld, StaysInsideItsEdgesStaticWithSharedMaterials) {
    const auto& city = TestContent::Shipped().city;
    Engine::Harness h;
    h.Build([&](Engine::Scene& s) { Scenes::BuildCityWorld(s, city, TestContent::Shipped().cars); });
    std::set<const Engine::Material*> materials;
    int meshes = 0, colliders = 0;
    const float margin = 0.05f;
    std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& o) {
        if (auto* mesh = o.Get<Engine::MeshHolder>()) {
            ++meshes;
            EXPECT_TRUE(mesh->isStatic) << o.Name();
            if (auto* r = o.Get<Engine::MeshRenderer>()) materials.insert(r->Main().get());
            const Engine::Vec3 p = o.GetTransform().Position();
            if (o.Name() != Scenes::WaterZone) {
                EXPECT_TRUE(p.x >= city.world.min.x - margin && p.x <= city.world.max.x + margin &&
                            p.z >= city.quay - 1 && p.z <= city.world.max.y + margin)
                    << o.Name() << " at " << p.x << ", " << p.z;
                EXPECT_GE(p.y, city.waterLevel - 3) << o.Name();
            }
        }
        if (o.Has<Engine::BoxCollider>()) ++colliders;
        for (auto* c : o.GetTransform().Children()) walk(c->Owner());
    };
    walk(*h.scene().FindAnyByName(Scenes::CityRoot));
    EXPECT_GT(meshes, 5000);
    // Shared per kind: the parked cars bring their own few each, the city a few dozen.
    EXPECT_LT(materials.size(), 40u + 12u * 8u);
    EXPECT_LT(colliders, 1500);

    auto* water = h.scene().FindAnyByName(Scenes::WaterZone);
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->HasTag("DeathZone"));
    EXPECT_TRUE(water->Get<Engine::BoxCollider>()->isTrigger);
}

// Every level stands at its place, and its bay lies in the place's clear area, where the city
// built nothing the car could meet.
TEST(CityWorld, EveryLevelStandsInTheClearAreaOfItsPlace) {
    const auto& city = TestContent::Shipped().city;
    Engine::Harness h;
    h.Build([&](Engine::Scene& s) { Scenes::BuildCareerLevels(s, s.CreateObject("Levels"), TestContent::Shipped()); });
    const auto& levels = TestContent::Shipped().levels;
    const auto& objects = h.scene().FindAnyByName("Levels")->GetTransform().Children();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        ASSERT_FALSE(levels[i].place.empty());
        for (auto* part : objects[i]->Children()) {
            const Engine::Vec3 p = part->Position();
            EXPECT_TRUE(city.InClearArea({p.x, p.z})) << part->Owner().Name() << " at " << p.x << ", " << p.z;
        }
    }
}

// The world's edges hold: tests/scripts/fixtures/edges.txt drives full throttle for a minute from the
// crossing at the world's centre, once in each of the four directions (the city file's spawn).
class CityEdges : public ::testing::TestWithParam<int> {};

TEST_P(CityEdges, HoldTheCarOnTheGroundAtFullThrottle) {
    TestFiles::TempDir dir;
    json city = GameFile("city.json");
    city["spawn"] = {{"position", {0, 0}}, {"heading", GetParam()}};
    const std::string cityPath = dir / "city.json", err = dir / "err";
    TestFiles::WriteBytes(cityPath, city.dump());
    const std::string command = std::string(Scenes::CityVariable) + "='" + cityPath + "' '" PARKING_BINARY
                                "' --headless --prefs '" + (dir / "prefs.db") + "' --script '" PARKING_SOURCE_DIR
                                "/tests/scripts/fixtures/edges.txt' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << TestFiles::ReadBytes(err);
}

INSTANTIATE_TEST_SUITE_P(FourWays, CityEdges, ::testing::Values(0, 90, 180, 270));

// A level's parked car takes a body near its box in size: a pickup's box a pickup, and a row of
// sedan-sized boxes more than one body, each stretched little.
TEST(ParkedCars, ABoxTakesABodyNearItsSize) {
    const auto& catalogue = TestContent::Shipped().cars;
    Scenes::ParkedCars cars(catalogue);
    auto index = [&](const char* name) {
        for (std::size_t i = 0; i < catalogue.cars.size(); ++i)
            if (catalogue.cars[i].name == name) return i;
        return catalogue.cars.size();
    };
    EXPECT_EQ(cars.Nearest(cars.Size(index("Pickup")), 0), index("Pickup"));
    EXPECT_EQ(cars.Nearest(cars.Size(index("Hyper")) * 1.02f, 5), index("Hyper"));
    std::set<std::size_t> row;
    for (std::size_t pick = 0; pick < 7; ++pick) {
        const std::size_t i = cars.Nearest({1.8f, 1.4f, 4.4f}, pick);
        row.insert(i);
        const auto size = cars.Size(i);
        EXPECT_LT(std::abs(size.z / 4.4f - 1), 0.12f) << catalogue.cars[i].name;
        EXPECT_NE(i, index("Pickup"));
    }
    EXPECT_GT(row.size(), 1u);
}
