// The career levels of assets/levels.json: how they are built, and the autopilot parking each of
// them with the first car of the catalogue, driving through the player's keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Cars.h"
#include "testing/Harness.h"
#include "support/ShippedContent.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "planner/LevelProblem.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/LevelResult.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/Obstacle.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "scenes/career/CareerLevels.h"
#include "scenes/city/CityWorld.h"
#include "scenes/career/LevelLooks.h"
#include "state/PrefKeys.h"
#include "support/BadFiles.h"
#include "level/CollidableObject.h"
#include "level/LevelLighting.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/kit/MovingObstacle.h"
#include "content/City.h"
#include "support/Files.h"
#include "support/KeyBridge.h"

using namespace Engine;
using Ravelo::Scenes::BuildCareerLevels;

using TestDriving::KeyBridge;

namespace {

// A play scene of the career's own: the city, the levels at their places with level n shown, the kit's windows and
// car 0 of the catalogue at the level's spawn point, standing on its wheels at its origin.
struct Career {
    explicit Career(int n) {
        h.prefs().WriteInt("LevelID", n);
        h.Build([&, n](Scene& s) {
            Ravelo::Scenes::BuildCityWorld(s, TestContent::Shipped().city, TestContent::Shipped().cars);
            auto& levels = s.CreateObject("Levels");
            BuildCareerLevels(s, levels, TestContent::Shipped());
            Kit::BuildLevelWindows(s);
            level = &levels.GetTransform().Children()[n]->Owner();
            level->Show();

            const auto& settings = TestContent::Shipped().cars.cars[0].settings;
            const auto& spawn = level->GetTransform().Children()[0]->Owner();
            auto& car = s.CreateObject("Car");
            car.SetTag("Player");
            car.GetTransform().SetPosition(spawn.GetTransform().Position());
            car.GetTransform().SetRotation(spawn.GetTransform().Rotation());
            car.Add<Body>();
            const float bottom = settings.suspensionRest - 9.81f / (4 * settings.suspensionStiffness);
            car.Add<BoxCollider>(settings.size).center = {0, bottom + settings.size.y / 2, 0};
            auto& controller = car.Add<Kit::VehicleController>(settings);
            s.CreateObject("Bridge").Add<KeyBridge>().car = controller;
        });
        manager = level->Get<Kit::ParkingLevel>();
    }

    Harness h;
    SceneObject* level = nullptr;
    Kit::ParkingLevel* manager = nullptr;
};

}  // namespace

TEST(CareerLevels, TenHiddenLevelsWithSpawnPointFirstAndTheirParts) {
    Harness h;
    h.Build([](Scene& s) { BuildCareerLevels(s, s.CreateObject("Levels"), TestContent::Shipped()); });
    const auto& levels = h.scene().FindAnyByName("Levels")->GetTransform().Children();
    ASSERT_EQ(levels.size(), 10u);
    for (const auto* t : levels) {
        const auto& level = t->Owner();
        EXPECT_FALSE(level.IsSelfShown()) << level.Name();
        EXPECT_EQ(t->Children().front()->Owner().Name(), "SpawnPoint") << level.Name();
        auto* manager = level.Get<Kit::ParkingLevel>();
        ASSERT_NE(manager, nullptr) << level.Name();
        EXPECT_TRUE(manager->bay) << level.Name();
        int obstacles = 0;
        for (const auto* c : t->Children())
            if (c->Owner().Has<Kit::Obstacle>()) {
                ++obstacles;
                EXPECT_TRUE(c->Owner().Has<BoxCollider>()) << level.Name();
            }
        EXPECT_GE(obstacles, 2) << level.Name();
    }
}

// The bay's number strokes: its paint after the four edge lines, as (centre, extent) in its frame.
std::vector<std::pair<Vec3, Vec3>> NumberStrokes(const Transform& bay) {
    std::vector<std::pair<Vec3, Vec3>> strokes;
    int lines = 0;
    for (const auto* c : bay.Children())
        if (c->Owner().Name() == "BayLine" && ++lines > 4) strokes.push_back({c->LocalPosition(), c->LocalScale()});
    return strokes;
}

// Each bay's painted number: most of the bay's length tall, in its middle between the side lines,
// and upright for the driver as they park (facing along the route's last leg, the other way on a
// leg driven backwards) and never upside down from the top camera (which turns the start heading
// up the screen). Upright shows where the paint leans: a 3, 4, 7 or 9 has more of it on the
// reader's right, a 6 on the left and a 10 its bars (the 0's) after the 1; 1, 2, 5 and 8 read the
// same turned half round.
TEST(CareerLevels, TheBaysNumberIsLargeCentredAndUprightForTheDriverAndTheTopCamera) {
    Harness h;
    h.Build([](Scene& s) { BuildCareerLevels(s, s.CreateObject("Levels"), TestContent::Shipped()); });
    const auto& levels = h.scene().FindAnyByName("Levels")->GetTransform().Children();
    ASSERT_EQ(levels.size(), 10u);
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const auto& level = levels[n]->Owner();
        const auto* manager = level.Get<Kit::ParkingLevel>();
        const Transform& bay = manager->bay->GetTransform();
        const auto strokes = NumberStrokes(bay);
        ASSERT_FALSE(strokes.empty()) << level.Name();
        Vec3 low(1e9f), high(-1e9f);
        for (const auto& [at, extent] : strokes) {
            low = glm::min(low, at - extent / 2.f);
            high = glm::max(high, at + extent / 2.f);
        }
        const Vec2 size = manager->baySize;
        EXPECT_GE(high.z - low.z, 0.4f * size.y) << level.Name();
        EXPECT_NEAR((high.z + low.z) / 2, 0, 0.15f) << level.Name();
        EXPECT_NEAR((high.x + low.x) / 2, 0, 0.15f) << level.Name();
        EXPECT_LT(high.x, size.x / 2 - 0.3f) << level.Name();
        EXPECT_GT(low.x, -size.x / 2 + 0.3f) << level.Name();

        // Directions in the bay's frame: the car's as it parks (the bay's own heading) and the
        // start heading.
        const Quat toBay = glm::inverse(bay.LocalRotation());
        const Vec3 parked = Forward;
        const Vec3 start = toBay * (levels[n]->Children().front()->LocalRotation() * Forward);
        // The paint's lean to the right of a reader whose up is +z (up 1) or -z (up -1).
        const int number = static_cast<int>(n) + 1;
        auto lean = [&](float up) {
            float moment = 0, area = 0;
            for (const auto& [at, extent] : strokes) {
                // Only the 0 of a 10 has bars: they lie on the right.
                if (number == 10 && extent.x < extent.z) continue;
                moment += extent.x * extent.z * at.x * up;
                area += extent.x * extent.z;
            }
            return moment / area;
        };
        const bool right = number == 3 || number == 4 || number == 7 || number == 9 || number == 10;
        const float leans = number == 6 ? -1.f : right ? 1.f : 0.f;
        if (leans == 0) continue;
        EXPECT_GT(lean(parked.z < 0 ? -1.f : 1.f) * leans, 0.05f) << level.Name() << ": upright for the driver";
        // A bay across the start heading reads sideways from above whichever way it turns.
        if (std::abs(start.z) > 0.3f) {
            EXPECT_GT(lean(start.z < 0 ? -1.f : 1.f) * leans, 0.05f) << level.Name() << ": upright from above";
        }
    }
}

// Every digit's strokes meet with some overlap, never edge to edge or with a gap between them:
// each stroke overlaps another, and together they hold as one piece of paint.
TEST(CareerLevels, ABaysDigitsAreEachOnePieceOfPaint) {
    Harness h;
    for (int digit = 0; digit <= 9; ++digit) {
        Transform* bay = nullptr;
        h.Build([&](Scene& s) {
            auto& o = s.CreateObject("Bay");
            Ravelo::Scenes::LevelLooks(TestContent::Shipped().cars).PaintBay(s, o, {3.2f, 6}, digit, {0, 1});
            bay = &o.GetTransform();
        }, "Digit" + std::to_string(digit));
        const auto strokes = NumberStrokes(*bay);
        ASSERT_FALSE(strokes.empty()) << digit;
        // Overlap of two strokes along x and z, metres (negative: apart by that much).
        auto overlap = [&](std::size_t i, std::size_t j) {
            const Vec3 d = glm::abs(strokes[i].first - strokes[j].first);
            const Vec3 reach = (strokes[i].second + strokes[j].second) / 2.f;
            return Vec2(reach.x - d.x, reach.z - d.z);
        };
        std::vector<bool> reached(strokes.size(), false);
        std::vector<std::size_t> todo{0};
        reached[0] = true;
        while (!todo.empty()) {
            const std::size_t i = todo.back();
            todo.pop_back();
            for (std::size_t j = 0; j < strokes.size(); ++j) {
                const Vec2 o = overlap(i, j);
                if (!reached[j] && o.x >= 0.05f && o.y >= 0.05f) reached[j] = true, todo.push_back(j);
            }
        }
        for (std::size_t j = 0; j < strokes.size(); ++j) EXPECT_TRUE(reached[j]) << digit << ": stroke " << j;
        // All of it paint over the asphalt, at one height.
        for (const auto& [at, extent] : strokes) EXPECT_NEAR(at.y, strokes[0].first.y, 1e-6f) << digit;
        EXPECT_GT(strokes[0].first.y, 0.f) << digit;
    }
}

// The kit writes the result keys with its own copy of their texts; they must be the game's.
TEST(CareerLevels, TheKitsResultKeysAreTheGames) {
    Harness h;
    Kit::RecordFinish(3, 1, 1, 12.5f);
    namespace S = Ravelo::State;
    EXPECT_EQ(S::Read(S::Completed, 3), 1);
    EXPECT_EQ(S::Read(S::Star, 3), 2);
    EXPECT_EQ(S::Read(S::Minutes, 3), 1.f);
    EXPECT_EQ(S::Read(S::Seconds, 3), 12.5f);
    EXPECT_EQ(std::string(Kit::ResultKeys::LevelID), S::Name(S::LevelID));
}

// A bad level file stops the game at start with one line and exit 1, before the store is made.
TEST(CareerLevels, ABadLevelFileStopsTheGameWithOneLine) {
    const std::string level = R"("seconds": 30, "spawn": {"position": [0, 0]}, "bay": {"position": [0, 9], "size": [3, 5]})";
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "{" + level + "}, ";
    struct Row {
        const char* name;
        std::string text;  // empty: no file
        std::string says;
    };
    const Row rows[] = {
        {"missing", "", "cannot be read"},
        {"malformed", "{\"levels\": [", "malformed JSON"},
        {"no-spawn", "{\"levels\": [" + nine + "{\"seconds\": 30, \"bay\": {\"position\": [0, 9], \"size\": [3, 5]}}]}",
         "level 10: no spawn point"},
        {"no-bay", "{\"levels\": [{\"name\": \"Bad\", \"seconds\": 30, \"spawn\": {\"position\": [0, 0]}}]}",
         "level 1 (Bad): no bay"},
        {"none", "{\"levels\": []}", "holds 0 levels"},
        // These once escaped the loader as a library error and aborted the game.
        {"huge-clock", "{\"levels\": [{\"seconds\": 1e400}]}", "malformed JSON"},
        {"number-kind", "{\"levels\": [{" + level + ", \"obstacles\": [{\"kind\": 1, \"position\": [1, 1], \"size\": [1, 1, 1]}]}]}",
         "level 1: obstacle 0: \"kind\" is not a text"},
    };
    TestFiles::TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string levels = dir / (std::string(row.name) + ".json");
        const std::optional<std::string> text = row.text.empty() ? std::nullopt : std::optional<std::string>(row.text);
        const std::string said = BadFiles::ExpectRefused(dir, row.name, {{Ravelo::Game::LevelsVariable, levels, text}});
        EXPECT_EQ(said.rfind("parking: " + levels, 0), 0u) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
    }
}

class AutopilotParks : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotParks, EveryLevelWithoutATouch) {
    const int n = GetParam();
    Career c(n);
    Kit::Autopilot pilot(c.h.scene(), Planner::LevelPlanner(c.h.scene()));
    ASSERT_TRUE(pilot.Ready()) << pilot.Problem();
    Kit::Autopilot::State state = Kit::Autopilot::State::Driving;
    ASSERT_TRUE(c.h.FramesUntil([&] { return (state = pilot.Step()) != Kit::Autopilot::State::Driving; }, 60 * 90));
    auto* car = c.h.scene().FindFirst<Kit::VehicleController>();
    const auto p = car->GetTransform().Position();
    std::printf("level %d: %s touches %d, %.1f s left, car at (%.2f, %.2f) heading %.1f\n", n + 1,
                state == Kit::Autopilot::State::Parked ? "parked" : pilot.Problem().c_str(), c.manager->Touches(),
                c.manager->TimeLeft(), p.x, p.z, car->GetTransform().EulerAngles().y);
    ASSERT_EQ(state, Kit::Autopilot::State::Parked) << pilot.Problem();
    EXPECT_EQ(c.manager->Touches(), 0);
    EXPECT_EQ(c.h.prefs().ReadInt("Star" + std::to_string(n)), 3);
}

INSTANTIATE_TEST_SUITE_P(Career, AutopilotParks, ::testing::Range(0, 10));

// A kind of prop is one entry of the prop table: a crate added there and named by a level stands
// in that level with the entry's parts, weight and hit clips.
TEST(CareerLevels, ANewPropKindIsOneEntryOfThePropTable) {
    nlohmann::json props = BadFiles::GameFile("props.json"), levels = BadFiles::GameFile("levels.json");
    props["props"].push_back({{"kind", "crate"}, {"name", "Crate"}, {"size", {1.2, 1.2, 1.2}}, {"mass", 40},
                              {"color", {0.5, 0.35, 0.2}}, {"hits", {0.6, 0.7, 0.8}},
                              {"parts", {{{"name", "CrateBody"}, {"shape", "box"}, {"position", {0, 0.6, 0}},
                                          {"size", {1.2, 1.2, 1.2}}},
                                         {{"name", "CrateBand"}, {"shape", "box"}, {"position", {0, 0.6, 0}},
                                          {"size", {1.25, 0.2, 1.25}}, {"paint", "stripe"}}}}});
    levels["levels"][0]["props"][0]["kind"] = "crate";
    const Ravelo::Content content = Ravelo::ParseContent(
        {BadFiles::GameFile("cars.json").dump(), levels.dump(), BadFiles::GameFile("city.json").dump(),
         BadFiles::GameFile("garage.json").dump(), props.dump(), BadFiles::GameFile("bodies.json").dump()},
        {"cars.json", "levels.json", "city.json", "garage.json", "props.json", "bodies.json"});
    Harness h;
    h.Build([&](Scene& s) { BuildCareerLevels(s, s.CreateObject("Levels"), content); });
    SceneObject* crate = h.scene().FindAnyByName("Crate0");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetTransform().Parent()->Owner().Name(), "Level1");
    EXPECT_EQ(crate->Get<Body>()->mass, 40);
    EXPECT_EQ(crate->Get<Ravelo::Game::CollidableObject>()->_sounds.size(), 3u);
    std::vector<std::string> parts;
    for (auto* child : crate->GetTransform().Children()) parts.push_back(child->Owner().Name());
    EXPECT_EQ(parts, (std::vector<std::string>{"CrateBody", "CrateBand"}));
}

// The options' pieces: a night level carries its lighting, the bay's car that pulls out is a
// kinematic body drawn as a thing that moves, and a level upstairs has its bay and cars on the
// deck's floor and two kerbs along the ramp that leave the lane it asks for.
TEST(CareerLevels, TheLevelOptionsBuildTheirPieces) {
    nlohmann::json levels = BadFiles::GameFile("levels.json");
    auto& night = levels["levels"][0];
    night["time"] = "night";
    night["obstacles"][0]["moves"] = {{"after", 2}, {"path", {{{"position", {-2.9, 14}}}}}, {"then", "leave"}};
    auto& upstairs = levels["levels"][1];
    upstairs = {{"name", "Upstairs"}, {"place", "Deck"}, {"seconds", 90}, {"narrowRamp", 3.4}, {"spawn", {{"position", {0, 0}}}},
                {"bay", {{"position", {0, 71.5}}, {"size", {3, 5.6}}, {"height", 3.2}}},
                {"obstacles", {{{"kind", "car"}, {"position", {3.1, 71.5}}, {"size", {1.8, 1.4, 4.4}}, {"height", 3.2}}}}};
    const Ravelo::Content content = Ravelo::ParseContent(
        {BadFiles::GameFile("cars.json").dump(), levels.dump(), BadFiles::GameFile("city.json").dump(),
         BadFiles::GameFile("garage.json").dump(), BadFiles::GameFile("props.json").dump(),
         BadFiles::GameFile("bodies.json").dump()},
        {"cars.json", "levels.json", "city.json", "garage.json", "props.json", "bodies.json"});
    Harness h;
    h.Build([&](Scene& s) { BuildCareerLevels(s, s.CreateObject("Levels"), content); });
    const auto levelObjects = h.scene().FindByName("Levels")->GetTransform().Children();

    SceneObject& first = levelObjects[0]->Owner();
    ASSERT_NE(first.Get<Ravelo::Game::LevelLighting>(), nullptr);
    EXPECT_TRUE(first.Get<Ravelo::Game::LevelLighting>()->night);
    EXPECT_EQ(levelObjects[2]->Owner().Get<Ravelo::Game::LevelLighting>(), nullptr) << "a day level has none";
    int movers = 0;
    for (auto* part : first.GetTransform().Children())
        if (auto* m = part->Owner().Get<Kit::MovingObstacle>()) {
            ++movers;
            EXPECT_TRUE(part->Owner().Get<Body>()->kinematic);
            EXPECT_EQ(m->move.path.size(), 1u);
            std::function<void(const Transform&)> moves = [&](const Transform& t) {
                if (auto* holder = t.Owner().Get<MeshHolder>()) {
                    EXPECT_FALSE(holder->isStatic) << t.Owner().Name();
                }
                for (auto* c : t.Children()) moves(*c);
            };
            moves(*part);
        }
    EXPECT_EQ(movers, 1);

    SceneObject& second = levelObjects[1]->Owner();
    const Ravelo::Scenes::DeckShape deck = *Ravelo::Scenes::RampNear(content.city, content.levels[1]);
    EXPECT_FLOAT_EQ(second.Get<Kit::ParkingLevel>()->bay->GetTransform().Position().y, 3.2f);
    std::vector<float> kerbs;
    for (auto* part : second.GetTransform().Children()) {
        if (part->Owner().Name() == "ParkedCar") {
            EXPECT_NEAR(part->Position().y, 3.2f + 0.7f, 1e-4);
        }
        if (part->Owner().Name() != "RampKerb") continue;
        ASSERT_NE(part->Owner().Get<Kit::Obstacle>(), nullptr);
        kerbs.push_back(part->Position().x);
        // Lying on the ramp: its middle half a kerb above the ramp's middle.
        EXPECT_NEAR(part->Position().z, deck.ramp.Center().y, 0.1f);
        EXPECT_NEAR(part->Position().y, Ravelo::Scenes::DeckShape::Height / 2 + 0.22f, 0.05f);
    }
    ASSERT_EQ(kerbs.size(), 2u);
    EXPECT_NEAR(std::abs(kerbs[1] - kerbs[0]) - 0.3f, 3.4f, 1e-3) << "the lane between them";
    EXPECT_NEAR((kerbs[0] + kerbs[1]) / 2, deck.ramp.Center().x, 1e-3);
}
