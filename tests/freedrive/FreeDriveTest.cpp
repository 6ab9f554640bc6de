// Free drive in the play scene as the game builds it from the city file, and the city file's
// free-drive lists: a bad one stops the game with one line.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include <nlohmann/json.hpp>

#include "controls/CounterCityCoin.h"
#include "controls/DestroyCoin.h"
#include "controls/LvlsPoint.h"
#include "level/CarFlip.h"
#include "level/CollidableObject.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "scenes/career/CareerLevels.h"
#include "content/City.h"
#include "scenes/play/CityObjects.h"
#include "scenes/freedrive/FreeDrive.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "support/BadFiles.h"
#include "support/ShippedContent.h"
#include "support/Files.h"
#include "support/PlayFixture.h"
#include "testing/Harness.h"

using namespace Engine;
using nlohmann::json;
namespace Scenes = Ravelo::Scenes;
namespace Objects = Ravelo::Scenes::Objects;

namespace {

class FreeDrive : public ::testing::Test {
protected:
    // The mode goes into the preferences before the start, so the scene comes up in that mode.
    // "City" shows the free-drive objects and "Levels" leaves them hidden. A test may call this
    // more than once on the same harness.
    void Load(const char* mode) {
        h.prefs().WriteText("CurrentScene", mode);
        Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
        // A test that loads both modes comes through here twice, so cars are added just when the
        // folder has none; otherwise the second load would add two more.
        if (ResourceFolders::Load(PlayTest::CarFolder).empty()) PlayTest::AddCars(2);
        h.runtime().Start("City");
        h.Frames(2);
    }
    SceneObject& Find(const std::string& name) { return PlayTest::Named(h, name); }
    Harness h;
};

}  // namespace

TEST_F(FreeDrive, ShowsFiftyCoinsTheirCounterAndTheHud) {
    Load("City");
    EXPECT_TRUE(Find(Objects::FreeDrive).IsShown());
    EXPECT_FALSE(Find(Objects::Career).IsShown());
    // The set drops repeats, so a size of 50 with 0 as the lowest and 49 as the highest means that
    // each index from 0 to 49 is there without a gap.
    std::set<int> indexes;
    for (auto* coin : h.scene().FindAll<Ravelo::Controls::DestroyCoin>()) {
        indexes.insert(coin->MoneyIndex);
        // The object's name carries the coin's own index, which is how the disc test below finds
        // coin 7 by name.
        EXPECT_EQ(coin->Owner().Name(), Objects::CoinPrefix + std::to_string(coin->MoneyIndex));
        EXPECT_TRUE(coin->CoinAnim);
    }
    EXPECT_EQ(indexes.size(), 50u);
    EXPECT_EQ(*indexes.begin(), 0);
    EXPECT_EQ(*indexes.rbegin(), 49);
    EXPECT_EQ(Find(Objects::CoinCounter).Get<UiText>()->text, "0/50");
    auto* clips = Find(Ravelo::Controls::DestroyCoin::CoinIconName).Get<ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    // Having a player on the icon is not enough: playing by name also shows that the clip the
    // pickup uses is registered there.
    EXPECT_TRUE(clips->Play(Ravelo::Controls::DestroyCoin::CoinClip));
    EXPECT_TRUE(Find(Objects::FreeDriveClock).IsShown());
    EXPECT_TRUE(Find(Objects::CityMap).IsShown());
    EXPECT_TRUE(Find(Objects::MapCar).IsShown());
    EXPECT_TRUE(h.scene().FindByName(Objects::CameraButton));
    EXPECT_TRUE(h.scene().FindByName(Objects::PauseButton));
}

// The disc turns 5 degrees a frame about its up axis; the trigger's object stays still, so the
// physics has no pose to push for it.
TEST_F(FreeDrive, ACoinsDiscTurnsWhileItsTriggerStandsStill) {
    Load("City");
    auto& coin = Find(Objects::CoinPrefix + std::string("7"));
    ASSERT_NE(coin.Get<BoxCollider>(), nullptr);
    // Stops the test here on failure, because the next line takes the first child without asking.
    ASSERT_EQ(coin.GetTransform().ChildCount(), 1u);
    Transform& spin = coin.GetTransform().Child(0);
    EXPECT_EQ(spin.Owner().Name(), Ravelo::Controls::DestroyCoin::SpinName);
    // Both rotations are copied before the frames run: the first belongs to the trigger's object,
    // the second to the disc below it.
    const Quat still = coin.GetTransform().Rotation(), before = spin.Rotation();
    const std::uint64_t version = coin.GetTransform().ChainVersion();
    h.Frames(3);
    // An equal rotation would not show whether the transform had been written in between, so the
    // version is compared as well.
    EXPECT_EQ(coin.GetTransform().ChainVersion(), version);
    EXPECT_EQ(coin.GetTransform().Rotation(), still);
    // The present rotation is the old one times the turn, so multiplying by the old one's inverse
    // leaves just the turn made since. Three frames at 5 degrees give 15.
    const Quat turned = glm::inverse(before) * spin.Rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 3 * Ravelo::Controls::DestroyCoin::DegreesPerFrame, 0.01f);
    // The absolute value accepts an axis pointing up or down, since a turn about one is the
    // opposite turn about the other.
    EXPECT_NEAR(std::abs(glm::axis(turned).y), 1.f, 1e-4f);
}

// So do a pickup point's ring and posts, under its still trigger box.
TEST_F(FreeDrive, APickupsRingTurnsWhileItsTriggerStandsStill) {
    Load("City");
    auto& point = Find("Pickup0");
    ASSERT_NE(point.Get<BoxCollider>(), nullptr);
    ASSERT_EQ(point.GetTransform().ChildCount(), 1u);
    Transform& spin = point.GetTransform().Child(0);
    EXPECT_EQ(spin.Owner().Name(), Ravelo::Controls::LvlsPoint::SpinName);
    const Quat before = spin.Rotation();
    const std::uint64_t version = point.GetTransform().ChainVersion();
    h.Frames(3);
    EXPECT_EQ(point.GetTransform().ChainVersion(), version);
    // No rate is fixed for the ring: more than a tenth of a degree over three frames is enough to
    // show that it moves.
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(before) * spin.Rotation())), 0.1f);
}

TEST_F(FreeDrive, TheFlipButtonShowsWhileTheCarLiesOnItsRoofAndSetsItUpright) {
    Load("City");
    auto* flip = h.scene().FindFirst<Ravelo::Game::CarFlip>();
    ASSERT_NE(flip, nullptr);
    // The flip has to hold the same object that the play fixture takes for the player's car, or
    // the button would right another one.
    ASSERT_EQ(flip->Car(), &PlayTest::Car(h.scene())->Owner());
    auto& button = Find(Objects::FlipButton);
    // A second on its wheels first, so that a button which shows without any cause is caught
    // before the car is turned over.
    h.AdvanceGame(1);
    EXPECT_FALSE(button.IsShown());

    auto& car = *flip->Car();
    // The pose is set through the body, lifted by 1.5 and rolled half a turn about the z axis,
    // which points the car's up axis at the ground.
    car.Get<Body>()->MoveTo(car.GetTransform().Position() + Vec3(0, 1.5f, 0), FromEuler({0, 0, 180}));
    h.AdvanceGame(1.5);
    ASSERT_TRUE(button.IsShown());
    button.Get<UiButton>()->Click();
    h.AdvanceGame(1);
    // A dot product above 0.95 with the world's up means the car leans by less than about 18
    // degrees, so it may still be settling on its springs.
    EXPECT_GT(glm::dot(car.GetTransform().UpAxis(), Up), 0.95f);
    EXPECT_FALSE(button.IsShown());
}

TEST_F(FreeDrive, PropsStandInBothModesWithTwoOrThreeHitSounds) {
    for (const char* mode : {"City", "Levels"}) {
        Load(mode);
        auto props = h.scene().FindAll<Ravelo::Game::CollidableObject>();
        EXPECT_GE(props.size(), 20u) << mode;
        std::set<std::string> kinds;
        for (auto* p : props) {
            EXPECT_GE(p->_sounds.size(), 2u);
            EXPECT_LE(p->_sounds.size(), 3u);
            EXPECT_TRUE(p->Owner().Has<Body>());
            EXPECT_EQ(p->GetTransform().LossyScale(), Vec3(1)) << "the trigger sphere keeps its hundred metres";
            std::string name = p->Owner().Name();
            // Cuts the number off the name: "Cone12" has its first digit at position 4 and gives
            // "Cone". A name without digits is kept whole.
            kinds.insert(name.substr(0, name.find_first_of("0123456789")));
        }
        // Comparing whole sets fails both on a kind that is missing in this mode and on one that
        // is not expected.
        EXPECT_EQ(kinds, (std::set<std::string>{"Barrier", "Bin", "Box", "Cone"})) << mode;
        // The props checked above stand in both modes, while the free-drive root is shown in one
        // of them.
        EXPECT_EQ(Find(Objects::FreeDrive).IsShown(), std::string(mode) == "City");
    }
}

// Props start asleep; woken, one set down inside something solid (a row of buildings) is
// pushed into the ground and never comes to rest: every prop of the files stays where it was
// put and is at rest again within seconds.
TEST_F(FreeDrive, EveryPropComesToRestWhereItStands) {
    for (const char* mode : {"City", "Levels"}) {
        Load(mode);
        // Keeps each prop with the place it was put, to be compared after the five seconds below.
        std::vector<std::pair<Ref<SceneObject>, Vec3>> props;
        for (auto* p : h.scene().FindAll<Ravelo::Game::CollidableObject>()) {
            EXPECT_TRUE(p->Owner().Get<Body>()->IsAsleep()) << p->Owner().Name() << " starts at rest";
            props.emplace_back(p->Owner(), p->GetTransform().Position());
            p->Owner().Get<Body>()->SetVelocity(Vec3(0));  // awake, so that a prop set down badly shows
        }
        h.AdvanceGame(5);
        for (auto& [prop, at] : props) {
            SCOPED_TRACE(testing::Message() << mode << ", " << prop->Name());
            // Both checks are needed: a prop pushed aside could fall asleep somewhere else, and
            // one that keeps trembling could stay within the tenth of its place.
            EXPECT_TRUE(prop->Get<Body>()->IsAsleep());
            EXPECT_NEAR(glm::length(prop->GetTransform().Position() - at), 0, 0.1f);
        }
    }
}

// Each row spoils one value in a copy of the game's own files, starts the game on the pair and
// compares the line it prints.
TEST(FreeDriveFile, ABadListStopsTheGameWithOneLineNamingTheFileAndTheItem) {
    struct Row {
        const char* name;
        std::function<void(json& city, json& levels)> change;
        std::string says;
        bool blamesLevels = false;  // the line names the level file rather than the city's
    };
    // Items are counted from 0 in the messages, but levels from 1: the last row changes prop 1 of
    // the first level and expects "level 1" and "prop 1". The index 4294967296 is 2 to the power
    // 32, which would turn into a valid 0 if it were cut to 32 bits before the range check.
    const Row rows[] = {
        {"repeated-index", [](json& c, json&) { c["coins"][17]["index"] = 3; },
         "coin 17: \"index\" 3 is already coin 3's: one pickup would remove both for good"},
        {"no-index", [](json& c, json&) { c["coins"][5].erase("index"); }, "coin 5: no \"index\""},
        {"prop-kind", [](json& c, json&) { c["props"][2]["kind"] = "piano"; }, "prop 2: \"kind\" is not one of"},
        {"prop-in-a-level", [](json& c, json&) { c["props"][0]["position"] = {45, 40}; },
         "prop 0: stands where a career level is played"},
        {"pickup-sound", [](json& c, json&) { c["pickups"][1]["sound"] = "horn"; }, "pickup 1: \"sound\" is not one of"},
        {"marker-position", [](json& c, json&) { c["markers"][0]["position"] = {1}; },
         "marker 0: \"position\" is not a list of 2 numbers"},
        {"index-beyond", [](json& c, json&) { c["coins"][2]["index"] = 4294967296; },
         "coin 2: \"index\" must be a whole number from 0 to 100000"},
        {"pickup-outside", [](json& c, json&) { c["pickups"][0]["position"] = {0, 400}; },
         "is outside the world's edges"},
        {"level-prop-kind", [](json&, json& l) { l["levels"][0]["props"][1]["kind"] = "piano"; },
         "level 1 (Forward bay): prop 1: \"kind\" is not one of", true},
    };
    TestFiles::TempDir dir;
    const json gameCity = BadFiles::GameFile("city.json"), gameLevels = BadFiles::GameFile("levels.json");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh copies for every row, so one row's damage does not reach the next.
        json city = gameCity, levels = gameLevels;
        row.change(city, levels);
        const std::string cityPath = dir / (std::string(row.name) + "-city.json");
        const std::string levelsPath = dir / (std::string(row.name) + "-levels.json");
        // Both files are handed over in every row, the sound one too, so that the message has to
        // pick the right path of the two.
        const std::string said = BadFiles::ExpectRefused(
            dir, row.name, {{Scenes::CityVariable, cityPath, city.dump()}, {Ravelo::Game::LevelsVariable, levelsPath, levels.dump()}});
        // Searching backwards from position 0 can match at the very start alone, so this tests the
        // beginning of the line.
        EXPECT_EQ(said.rfind("parking: " + (row.blamesLevels ? levelsPath : cityPath) + ", ", 0), 0u) << said;
        EXPECT_NE(said.find(row.says), std::string::npos) << said;
    }
}
