// The Challenges window as the garage builds it: the shipped pack and a player's pack listed
// with their progress, a broken pack greyed with its reason and no tiles, a tile's stars and best
// time from the pack's own keys, and a tile that stores the pack level to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "garage/ChallengesWindow.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "support/Files.h"
#include "support/ShippedContent.h"
#include "testing/Harness.h"

namespace {

namespace O = Ravelo::Scenes::Objects;
using nlohmann::json;

// The player's data folder for one test, holding a pack that plays and one of two levels of
// one id.
class PlayersFolder {
public:
    // Points the player's data folder at a temporary directory and fills it with two packs. The
    // game has to find them when the garage is built, so this must happen before any scene starts.
    PlayersFolder() {
        const char* before = std::getenv("XDG_DATA_HOME");
        // The value is copied because the pointer from getenv may no longer hold once setenv
        // changes the variable.
        if (before) _before = before;
        // An unset variable and one set to empty are different states, so the flag remembers which
        // of the two to put back.
        _had = before != nullptr;
        setenv("XDG_DATA_HOME", _dir.path().c_str(), 1);
        const std::filesystem::path packs = _dir.path() / "ravelo-parking" / "packs";
        std::filesystem::create_directories(packs);
        const json shipped = json::parse(TestFiles::ReadBytes(PARKING_SOURCE_DIR "/assets/packs/challenges.json"));
        // Two different levels make a playable pack, so its row reads "0/2" and only tiles 1 and 2
        // show.
        json mine = {{"name", "Harbour practice"}, {"levels", {shipped["levels"][0], shipped["levels"][1]}}};
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before anything reads it.
        std::ofstream(packs / "harbour.json") << mine.dump();
        // The same level twice gives two levels one id. The second one is at fault, which is why
        // the reason expected below names level 2.
        json twins = {{"name", "Twins"}, {"levels", {shipped["levels"][0], shipped["levels"][0]}}};
        std::ofstream(packs / "twins.json") << twins.dump();
    }
    // Puts the environment back for the tests that follow in this process. The body runs before
    // the members are destroyed, so the variable stops naming the directory before _dir goes.
    ~PlayersFolder() {
        if (_had) setenv("XDG_DATA_HOME", _before.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }

private:
    TestFiles::TempDir _dir;
    std::string _before;
    bool _had = false;
};

// Looks at direct children only and returns the first match, or null for a null parent or an
// unknown name. Row and TileText use the result unchecked, so they need a row or tile that exists.
Engine::SceneObject* ChildNamed(Engine::SceneObject* o, const std::string& name) {
    if (o)
        for (auto* c : o->GetTransform().Children())
            if (c->Owner().Name() == name) return &c->Owner();
    return nullptr;
}

class Challenges : public ::testing::Test {
protected:
    // Goes the player's way, through Play and then Challenges. Progress has to be written to the
    // prefs before this call to show in the rows and tiles.
    void Open() {
        Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
        h.runtime().Start("Garage");
        h.Frames(2);
        Tap(O::PlayButton);
        Tap(O::ChallengesButton);
    }
    Engine::SceneObject* Find(const std::string& name) { return h.scene().FindAnyByName(name); }
    // False both for a hidden object and for one that does not exist, so a row past the last pack
    // passes as not shown either way.
    bool Shown(const std::string& name) {
        auto* o = Find(name);
        return o && o->IsShown();
    }
    // Clicks the button directly, without a pointer, then runs one frame so the scene can act on
    // it. The assertion leaves only this helper: the calling test goes on after a failed tap.
    void Tap(const std::string& name) {
        auto* o = h.scene().FindByName(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        o->Get<Engine::UiButton>()->Click();
        h.Frames(1);
    }
    std::string Row(int row, const char* part) {
        return ChildNamed(Find(O::PackRowPrefix + std::to_string(row)), part)->Get<Engine::UiText>()->text;
    }
    Engine::UiText* TileText(int tile, const char* part) {
        return ChildNamed(Find(O::PackLevelPrefix + std::to_string(tile)), part)->Get<Engine::UiText>();
    }

    // Declared before the harness on purpose: members are built in order and destroyed in reverse,
    // so the folder is in place before the harness exists and stays until it is gone.
    PlayersFolder folder;
    Engine::Harness h;
};

}  // namespace

TEST_F(Challenges, ListsTheShippedAndThePlayersPacksAndGreysABrokenOneWithItsReason) {
    Open();
    ASSERT_TRUE(Shown(O::ChallengesWindow));
    EXPECT_FALSE(Shown(O::TypeOfRaceWindow));
    EXPECT_EQ(Row(1, "Name"), "Challenges");
    // The detail counts completed levels over all levels of the pack, here none of 40.
    EXPECT_EQ(Row(1, "Detail"), "0/40");
    EXPECT_EQ(Row(2, "Name"), "Harbour practice");
    EXPECT_EQ(Row(2, "Detail"), "0/2");
    EXPECT_EQ(Row(3, "Name"), "Twins");
    EXPECT_EQ(Row(3, "Detail"), "cannot be played");
    EXPECT_EQ(ChildNamed(Find(O::PackRowPrefix + std::string("3")), "Name")->Get<Engine::UiText>()->color,
              Ravelo::Menu::ChallengesWindow::Greyed);
    EXPECT_FALSE(Shown(O::PackRowPrefix + std::string("4")));
    // The shipped pack's first page of ten tiles.
    for (int t = 1; t <= 10; ++t) EXPECT_TRUE(Shown(O::PackLevelPrefix + std::to_string(t))) << t;

    // Choosing the broken pack is allowed: its row can still be pressed, and the reason takes the
    // place of the tiles.
    Tap(O::PackRowPrefix + std::string("3"));
    for (int t = 1; t <= 10; ++t) EXPECT_FALSE(Shown(O::PackLevelPrefix + std::to_string(t))) << t;
    const std::string reason = Find(O::PackReason)->Get<Engine::UiText>()->text;
    // rfind with position 0 looks for a match at the very start only, so this is a prefix test.
    // The rest of the message is printed on failure but may be reworded freely.
    EXPECT_EQ(reason.rfind("twins.json, level 2", 0), 0u) << reason;

    Tap(O::PackRowPrefix + std::string("2"));
    EXPECT_TRUE(Shown(O::PackLevelPrefix + std::string("2")));
    EXPECT_FALSE(Shown(O::PackLevelPrefix + std::string("3")));
    // The reason of the broken pack must not linger once a playable one is chosen.
    EXPECT_EQ(Find(O::PackReason)->Get<Engine::UiText>()->text, "");
}

TEST_F(Challenges, ATileShowsItsPackKeysAndPlaysThatLevel) {
    // The keys carry the pack and the level's own id, not its number, so they match tile 1 only
    // while that level comes first in the shipped pack.
    const std::string first = "pack.challenges.s2027-1.";
    h.prefs().WriteInt(first + "completed", 1);
    h.prefs().WriteInt(first + "stars", 2);
    h.prefs().WriteFloat(first + "seconds", 41);
    // The career's keys of level 1 say nothing of the pack's.
    h.prefs().WriteInt("Completed1", 1);
    // Three career stars against the pack's two: if the tile read the wrong key, the star string
    // below would come out as "***".
    h.prefs().WriteInt("Star1", 3);
    Open();
    EXPECT_EQ(Row(1, "Detail"), "1/40");
    EXPECT_EQ(TileText(1, "BestTime")->text, "0:41");
    EXPECT_EQ(TileText(2, "BestTime")->text, "");
    // One character for each star image, in child order, so the string checks the number of stars
    // as well as which are lit. Two stars of three give "**.".
    std::string stars;
    for (auto* c : Find(O::PackLevelPrefix + std::string("1"))->GetTransform().Children())
        if (c->Owner().Name() == "LevelStar") stars += c->Owner().Get<Engine::UiImage>()->sprite == "star" ? '*' : '.';
    EXPECT_EQ(stars, "**.");

    Tap(O::PackLevelPrefix + std::string("3"));
    EXPECT_EQ(h.prefs().ReadText("packs.playing"), "challenges");
    // Tiles count from 1 and the stored level from 0, so tile 3 stores 2.
    EXPECT_EQ(h.prefs().ReadInt("packs.level"), 2);
    // A pack level is stored under its own keys, and the career's choice of level stays untouched.
    EXPECT_FALSE(h.prefs().Exists("LevelID"));
}

TEST_F(Challenges, TheDailyLevelShowsTheStreakAndPlays) {
    // A last day far in the past breaks the streak, so the stored 9 must show as 0.
    h.prefs().WriteText("daily.last", "2000-01-01");
    h.prefs().WriteInt("daily.streak", 9);
    Open();
    EXPECT_EQ(Find("DailyStreak")->Get<Engine::UiText>()->text, "Streak 0 days");  // a day was missed
    EXPECT_EQ(Find("DailyBest")->Get<Engine::UiText>()->text, "Best today -");
    // Only the start of the label is checked, as the rest names the level.
    EXPECT_EQ(Find("DailyName")->Get<Engine::UiText>()->text.rfind("Daily: ", 0), 0u);
    Tap(O::DailyPlay);
    EXPECT_EQ(h.prefs().ReadText("packs.playing"), "daily");
    EXPECT_EQ(h.prefs().ReadInt("packs.level"), 0);
}

// The keys and the pad reach the third choice and every tile, as they reach the others.
TEST_F(Challenges, TheKeysReachTheChoiceAndTheTiles) {
    // Starts the garage as Open does but stops at the race choice, so that the focus, not a direct
    // click, opens the window.
    Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
    h.runtime().Start("Garage");
    h.Frames(2);
    Tap(O::PlayButton);
    auto* choice = Find(O::ChallengesButton)->Get<Engine::UiButton>();
    // The limit of 20 steps ends the loop if the focus never reaches the button, and the assertion
    // after it then reports that.
    for (int i = 0; i < 20 && Engine::UiFocus::Focused(h.scene()) != choice; ++i) Engine::UiFocus::Next(h.scene());
    ASSERT_EQ(Engine::UiFocus::Focused(h.scene()), choice);
    EXPECT_TRUE(Engine::UiFocus::Tap(h.scene()));
    h.Frames(1);
    ASSERT_TRUE(Shown(O::ChallengesWindow));
    // The list is taken once the window is open, and the first and last tiles stand for the ten of
    // the page.
    const auto candidates = Engine::UiFocus::Candidates(h.scene());
    for (const std::string name : {O::DailyPlay, "Pack1", "Pack2", "PackLevel1", "PackLevel10", O::ChallengesClose}) {
        auto* b = Find(name)->Get<Engine::UiButton>();
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), b), candidates.end()) << name;
    }
}
