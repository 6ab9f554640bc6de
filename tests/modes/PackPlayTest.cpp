// A level of a pack plays in the play scene as a career level does, and keeps what it records
// under the pack's own keys: after a pack level is parked with a hint and "Next" is pressed, no
// key of the store is one of the career's.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "packs/Daily.h"
#include "planner/LevelProblem.h"
#include "platform/kit/Autopilot.h"
#include "platform/kit/LevelResult.h"
#include "platform/kit/LevelWindows.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "scenes/game/Registry.h"
#include "scenes/modes/WayHint.h"
#include "scenes/play/CityObjects.h"
#include "scenes/play/GameScenes.h"
#include "support/Files.h"
#include "support/PlayFixture.h"
#include "support/ShippedContent.h"
#include "testing/Harness.h"

namespace Objects = Ravelo::Scenes::Objects;
using Engine::Harness;

namespace {

// A career key: one of the career's names, or a prefix followed by digits only.
bool IsCareerKey(const std::string& key) {
    for (const char* name : {"LevelID", "LevelsInProgress"})
        if (key == name) return true;
    for (const std::string prefix : {"Completed", "Star", "Minutes", "Seconds", "HintUsed"})
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            key.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            return true;
    return false;
}

// The play scene started as the Challenges window starts it: the pack and its level chosen.
void PlayPack(Harness& h, const char* pack, int level = -1) {
    h.prefs().WriteText("CurrentScene", "Levels");
    h.prefs().WriteText("packs.playing", pack);
    if (level >= 0) h.prefs().WriteInt("packs.level", level);
    Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
    if (Engine::ResourceFolders::Load(PlayTest::CarFolder).empty()) PlayTest::AddCars(2);
    h.runtime().Start("City");
    h.Frames(2);
}

}  // namespace

TEST(PackPlay, APackLevelRecordsUnderItsOwnKeysAndNoneOfTheCareers) {
    Harness h;
    PlayPack(h, "challenges", 2);

    // The pack's 40 levels in the career's place, the third shown.
    auto& levels = PlayTest::Named(h, Objects::LevelContainer).GetTransform();
    ASSERT_EQ(levels.ChildCount(), 40u);
    for (std::size_t i = 0; i < levels.ChildCount(); ++i) EXPECT_EQ(levels.Child(i).Owner().IsShown(), i == 2) << i;
    EXPECT_EQ(PlayTest::Named(h, Objects::LevelLabel).Get<Engine::UiText>()->text, "Level 3");
    const std::string id = Kit::Play().ids.at(2);

    h.scene().FindFirst<Ravelo::Scenes::WayHint>()->Show();
    Kit::Autopilot pilot(h.scene(), Planner::LevelPlanner(h.scene()));
    ASSERT_TRUE(pilot.Ready()) << pilot.Problem();
    auto& finish = PlayTest::Named(h, "KitFinishWindow");
    ASSERT_TRUE(h.FramesUntil([&] {
        pilot.Step();
        return finish.IsShown();
    }, 60 * 90));
    Kit::Autopilot::Release();
    PlayTest::Named(h, Kit::WindowNames::FinishContinue).Get<Engine::UiButton>()->Click();
    h.Frames(2);

    // (The minutes are written once a finish leaves a minute or more on the clock.)
    const std::string level = "pack.challenges." + id + ".";
    struct Written {
        std::string key;
        bool present;
    };
    for (const Written& w : {Written{level + "completed", true}, Written{level + "stars", true},
                             Written{level + "seconds", true},
                             Written{level + "hint", true}, Written{"packs.level", true}})
        EXPECT_EQ(h.prefs().Exists(w.key), w.present) << w.key;
    EXPECT_EQ(h.prefs().ReadInt("packs.level"), 3);  // "Next" moved the pack on, not the career
    EXPECT_GE(h.prefs().ReadInt(level + "stars"), 2);
    for (const Engine::PrefEntry& e : h.prefs().Entries()) EXPECT_FALSE(IsCareerKey(e.key)) << e.key;
    // The reloaded scene plays the pack's next level.
    auto& again = PlayTest::Named(h, Objects::LevelContainer).GetTransform();
    ASSERT_EQ(again.ChildCount(), 40u);
    EXPECT_TRUE(again.Child(3).Owner().IsShown());
    Kit::SetPlay({});
}

// A pack gone since the window chose it (the player deleted the file) plays the career.
TEST(PackPlay, APackThatNoLongerLoadsPlaysTheCareer) {
    TestFiles::TempDir data;  // a player's folder without the pack
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    Harness h;
    PlayPack(h, "gone");
    EXPECT_EQ(PlayTest::Named(h, Objects::LevelContainer).GetTransform().ChildCount(),
              static_cast<std::size_t>(TestContent::Shipped().LevelCount()));
    EXPECT_FALSE(Kit::Play().IsPack());
    if (before) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// The daily level plays today's level under its own title; its finish counts the day for the
// streak.
TEST(PackPlay, TheDailyLevelsFinishCountsTheDay) {
    Harness h;
    PlayPack(h, "daily", 0);
    const std::string today = Ravelo::Packs::DateText(Ravelo::Packs::LocalToday());
    ASSERT_EQ(Kit::Play().ids, std::vector<std::string>{today});
    // No "Level 1" for a level that is no level of a row.
    EXPECT_EQ(PlayTest::Named(h, Objects::LevelLabel).Get<Engine::UiText>()->text, "Daily level");
    Kit::Autopilot pilot(h.scene(), Planner::LevelPlanner(h.scene()));
    ASSERT_TRUE(pilot.Ready()) << pilot.Problem();
    auto& finish = PlayTest::Named(h, "KitFinishWindow");
    ASSERT_TRUE(h.FramesUntil([&] {
        pilot.Step();
        return finish.IsShown();
    }, 60 * 120));
    Kit::Autopilot::Release();
    h.Frames(1);
    EXPECT_TRUE(h.prefs().Exists("pack.daily." + today + ".completed"));
    EXPECT_EQ(h.prefs().ReadText("daily.last"), today);
    EXPECT_EQ(h.prefs().ReadInt("daily.streak"), 1);
    Kit::SetPlay({});
}
