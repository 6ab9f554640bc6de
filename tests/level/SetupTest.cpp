// Setting up the play scene: the mode's objects, the career level, the car at its spawn point.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/PlayFixture.h"
#include "level/InstantiateCar.h"
#include "level/LevelLoader.h"
#include "level/LevelsSetup.h"
#include "level/ModeSetter.h"
#include "testing/Harness.h"
#include "platform/engine/Log.h"

using namespace Engine;
using namespace Ravelo::Game;

namespace {

// Where the car stands on the ground: it drops a little in the frame it was spawned.
Vec2 Ground(const Kit::VehicleController* car) {
    Vec3 p = car->GetTransform().Position();
    // The height is left out, so the tests can compare the result exactly with a spawn point's x
    // and z.
    return {p.x, p.z};
}

// A play scene in miniature: the mode setter first, then a free-drive object and a spawn point,
// the career's level container with `levels` levels, and the car spawner.
struct PlayScene {
    Ref<SceneObject> freeDrive, career;
    Ref<Transform> freeSpawn;
    std::vector<Ref<SceneObject>> levels;
    Ref<InstantiateCar> spawner;

    void Build(Scene& s, int levelCount) {
        PlayTest::Floor(s);
        auto& modes = s.CreateObject("ModeSetter").Add<ModeSetter>();
        auto& free = s.CreateObject("FreeDrive");
        auto& spawn = s.CreateObject("FreeSpawn", &free);
        spawn.GetTransform().SetPosition({50, 1, 50});
        freeSpawn = spawn.GetTransform();
        freeDrive = free;

        auto& container = s.CreateObject("Levels");
        career = container;
        for (int i = 0; i < levelCount; ++i) {
            auto& level = s.CreateObject("Level" + std::to_string(i), &container);
            auto& point = s.CreateObject("Spawn", &level);
            // Level i has its spawn point at x = 10 * i, so level 4 puts the car at x 40. The
            // free-drive point is at (50, 50), so the car's place tells which point was used.
            point.GetTransform().SetPosition({10.f * i, 1, 0});
            point.GetTransform().SetEulerAngles({0, 90, 0});
            // The levels start hidden, so one that is shown later was shown by the level set-up.
            level.Hide();
            levels.emplace_back(level);
        }
        auto& car = s.CreateObject("CarSpawner").Add<InstantiateCar>();
        // The spawner begins with the free-drive point. That is where the car appears unless the
        // level set-up gives it the point of a level.
        car.spawnTransform = spawn.GetTransform();
        spawner = car;
        auto& setup = container.Add<LevelsSetup>();
        setup._instantiateCarScript = car;
        setup._levelCount = 10;  // a career of ten levels, whatever the container holds
        // Both lists copy Refs filled in above, so they can be set only after the two root objects
        // exist.
        modes._freemodeAssets = {freeDrive};
        modes._levelsAssets = {career};
    }

    // This reads each level's own flag and not that of its parents. A level switched on under a
    // hidden career would still be listed, which the free-drive test relies on.
    std::vector<int> ShownLevels() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->IsSelfShown()) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace

TEST(ModeSetter, ShowsTheModeNamedByTheStoredText) {
    struct Case {
        std::optional<std::string> stored;
        bool freeShown, careerShown;
    };
    // A missing key counts as "Levels". The match is exact and case-sensitive: "levels" shows free
    // drive, as does any other text in the table.
    const std::vector<Case> cases{
        {std::nullopt, false, true}, {"Levels", false, true}, {"City", true, false},
        {"Garage", true, false},     {"levels", true, false}, {"Parking lot", true, false},
    };
    for (const auto& c : cases) {
        Harness h;
        if (c.stored) h.prefs().WriteText("CurrentScene", *c.stored);
        PlayScene p;
        // The text is stored before this call, and no frame is run after it: the mode must already
        // be set when Build returns.
        h.Build([&](Scene& s) { p.Build(s, 10); });
        const std::string name = c.stored.value_or("(missing)");
        EXPECT_EQ(p.freeDrive->IsSelfShown(), c.freeShown) << name;
        EXPECT_EQ(p.career->IsSelfShown(), c.careerShown) << name;
    }
}

TEST(ModeSetter, ReadsTheKeyAndDefaultTheSceneGivesIt) {
    Harness h;
    // This value is a decoy. If the setter still read the usual key it would find "Levels", and if
    // it ignored the new default it would fall back to "Levels"; either way the career would show
    // and the test would fail.
    h.prefs().WriteText("CurrentScene", "Levels");
    PlayScene p;
    h.Build([&](Scene& s) {
        p.Build(s, 1);
        auto* modes = s.FindAnyByName("ModeSetter")->Get<ModeSetter>();
        modes->_modePrefName = "OtherMode";
        modes->_defaultMode = "City";
    });
    EXPECT_TRUE(p.freeDrive->IsSelfShown());
    EXPECT_FALSE(p.career->IsSelfShown());
}

TEST(LevelsSetup, ShowsTheStoredLevelAndSpawnsTheCarThere) {
    struct Case {
        int levels;
        std::optional<int> stored;
        std::vector<int> shown;
        int storedAfter;
    };
    // With no stored level the first one is shown and nothing is written, so reading the key back
    // gives the -1 passed as default. A stored 10 or 11 is past the career's ten levels: level 0
    // is shown and 0 is written back, even when the container holds twelve.
    const std::vector<Case> cases{
        {10, std::nullopt, {0}, -1},
        {10, 4, {4}, 4},
        {10, 10, {0}, 0},  // after the tenth level the career starts over
        {12, 3, {3}, 3},
        {12, 11, {0}, 0},  // children past the tenth are never shown
    };
    for (const auto& c : cases) {
        Harness h;
        PlayTest::AddCars(1);
        if (c.stored) h.prefs().WriteInt("LevelID", *c.stored);
        PlayScene p;
        h.Build([&](Scene& s) { p.Build(s, c.levels); });
        h.Frames(1);
        const std::string name = std::to_string(c.levels) + " levels, LevelID " + std::to_string(c.stored.value_or(-1));
        EXPECT_EQ(p.ShownLevels(), c.shown) << name;
        EXPECT_EQ(h.prefs().ReadInt("LevelID", -1), c.storedAfter) << name;
        auto* car = PlayTest::Car(h.scene());
        ASSERT_NE(car, nullptr) << name;
        EXPECT_EQ(Ground(car), Vec2(10.f * c.shown[0], 0)) << name;
        EXPECT_NEAR(car->GetTransform().EulerAngles().y, 90, 0.01) << name;
    }
}

TEST(LevelsSetup, ALevelNoChildMatchesLeavesTheSceneSpawnPoint) {
    Harness h;
    PlayTest::AddCars(1);
    // Level 7 is within the career's ten, so it is not reset to 0, but the container holds only
    // levels 0 to 4. Nothing is shown, and the spawner keeps the point it was built with.
    h.prefs().WriteInt("LevelID", 7);
    PlayScene p;
    h.Build([&](Scene& s) { p.Build(s, 5); });
    h.Frames(1);
    EXPECT_TRUE(p.ShownLevels().empty());
    EXPECT_EQ(h.prefs().ReadInt("LevelID", -1), 7);
    EXPECT_EQ(Ground(PlayTest::Car(h.scene())), Vec2(50, 50));
}

// The mode setter hides the career before its objects are created, so the level set-up never
// runs in free drive and the car starts at the free-drive spawn point.
TEST(LevelsSetup, StaysOutOfFreeDrive) {
    Harness h;
    PlayTest::AddCars(1);
    h.prefs().WriteText("CurrentScene", "City");
    // Had the level set-up run, it would have written 0 over this 10, as it does in the career.
    // Finding 10 afterwards shows that it did not.
    h.prefs().WriteInt("LevelID", 10);
    PlayScene p;
    h.Build([&](Scene& s) { p.Build(s, 10); });
    h.Frames(1);
    EXPECT_TRUE(p.ShownLevels().empty());
    EXPECT_EQ(h.prefs().ReadInt("LevelID", -1), 10);
    EXPECT_EQ(Ground(PlayTest::Car(h.scene())), Vec2(50, 50));
}

TEST(InstantiateCar, SpawnsTheStoredCarAmongTheFolderCarsOnly) {
    struct Case {
        std::optional<int> stored;
        const char* spawned;
        bool warns;
    };
    // The index counts cars and not folder entries: Car1 is the fourth template but has index 1.
    // With two cars, 2 and -1 are out of range and fall back to Car0 with a warning, while a
    // missing key gives Car0 silently.
    const std::vector<Case> cases{
        {std::nullopt, "Car0", false},
        {0, "Car0", false},
        {1, "Car1", false},  // the prop between the cars is no car
        {2, "Car0", true},
        {-1, "Car0", true},
    };
    for (const auto& c : cases) {
        Harness h;
        // The folder is reached by static calls and does not belong to the harness, so it is
        // emptied first: the expected indices hold only for these four templates in this order.
        ResourceFolders::Clear(PlayTest::CarFolder);
        ResourceFolders::Add(PlayTest::CarFolder, PlayTest::PropTemplate("Cone"));
        ResourceFolders::Add(PlayTest::CarFolder, PlayTest::CarTemplate("Car0"));
        ResourceFolders::Add(PlayTest::CarFolder, PlayTest::PropTemplate("Barrier"));
        ResourceFolders::Add(PlayTest::CarFolder, PlayTest::CarTemplate("Car1"));
        if (c.stored) h.prefs().WriteInt("CarIndex", *c.stored);
        h.Build([&](Scene& s) {
            PlayTest::Floor(s);
            auto& spawn = s.CreateObject("Spawn");
            spawn.GetTransform().SetPosition({3, 1, 4});
            s.CreateObject("CarSpawner").Add<InstantiateCar>().spawnTransform = spawn.GetTransform();
        });
        h.Frames(1);
        const std::string name = "CarIndex " + (c.stored ? std::to_string(*c.stored) : std::string("missing"));
        auto cars = h.scene().FindAll<Kit::VehicleController>();
        // The assertion ends the test unless there is exactly one car, which keeps the reads of
        // cars[0] below within bounds.
        ASSERT_EQ(cars.size(), 1u) << name;
        EXPECT_EQ(cars[0]->Owner().Name(), c.spawned) << name;
        EXPECT_EQ(Ground(cars[0]), Vec2(3, 4)) << name;
        EXPECT_EQ(cars[0]->GetTransform().Parent(), nullptr) << name;
        // Only a warning about falling back to car 0 counts, so an unrelated warning cannot change
        // the result.
        bool warned = false;
        for (auto& line : Log::Captured())
            warned |= line.level == Log::Level::Warning && line.text.find("spawning car 0") != std::string::npos;
        EXPECT_EQ(warned, c.warns) << name;
    }
}

TEST(LevelLoader, ShowsTheStoredLevelOrTheLast) {
    struct Case {
        std::optional<int> stored;
        int shown;
    };
    // Five levels have the indices 0 to 4. Values outside that range, here 5, 7 and -1, show the
    // last level, unlike LevelsSetup, which starts the career over at level 0.
    const std::vector<Case> cases{{std::nullopt, 0}, {2, 2}, {5, 4}, {7, 4}, {-1, 4}};
    for (const auto& c : cases) {
        Harness h;
        if (c.stored) h.prefs().WriteInt("LevelID", *c.stored);
        std::vector<Ref<SceneObject>> levels;
        h.Build([&](Scene& s) {
            // These levels are not hidden beforehand, so the loader has to hide the other four as
            // well as leave the chosen one shown.
            for (int i = 0; i < 5; ++i) levels.emplace_back(s.CreateObject("Level" + std::to_string(i)));
            s.CreateObject("Loader").Add<LevelLoader>().Levels = levels;
        });
        h.Frames(1);
        // Every level is checked, so a second one left visible fails too. In the message -99
        // stands for a missing key, because -1 is one of the stored values.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(levels[static_cast<std::size_t>(i)]->IsSelfShown(), i == c.shown)
                << "LevelID " << c.stored.value_or(-99) << ", level " << i;
    }
}
