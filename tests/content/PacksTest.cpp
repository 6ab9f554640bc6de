// The player's packs: each *.json of the folder is a pack; one that does not load (malformed,
// a level the city has no room for, two levels of one id, too big, a name that is taken) keeps
// one line naming the file and the level, and the packs beside it load as they would alone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Packs.h"
#include "support/Files.h"
#include "support/ShippedContent.h"

namespace {

using nlohmann::json;

// A level of the shipped pack, which stands in the city's room.
json ShippedLevel(int n) {
    return json::parse(TestFiles::ReadBytes(PARKING_SOURCE_DIR "/assets/packs/challenges.json"))["levels"][n];
}

void Write(const TestFiles::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
}

std::vector<Ravelo::Game::LevelPack> Load(const TestFiles::TempDir& dir) {
    const Ravelo::Content& c = TestContent::Shipped();
    return Ravelo::Game::LoadPlayerPacks(dir.path().string(), c.props, c.city);
}

}  // namespace

TEST(Packs, TheShippedPackLoadsWithItsFortyLevels) {
    const Ravelo::Content& c = TestContent::Shipped();
    const auto pack = Ravelo::Game::LoadPack(PARKING_SOURCE_DIR "/assets/packs/challenges.json", "challenges", c.props, c.city);
    EXPECT_TRUE(pack.Playable()) << pack.problem;
    EXPECT_EQ(pack.levels.size(), 40u);
    EXPECT_EQ(pack.name, "Challenges");
}

TEST(Packs, ABrokenPackIsListedWithItsReasonAndTheOthersPlay) {
    TestFiles::TempDir dir;
    json good = {{"name", "Harbour\npractice"}, {"levels", {ShippedLevel(0), ShippedLevel(5)}}};
    good["levels"][0]["id"] = "h1";
    good["levels"][1]["id"] = "h2";
    json twins = {{"levels", {ShippedLevel(1), ShippedLevel(2)}}};
    twins["levels"][1]["id"] = twins["levels"][0]["id"];
    json away = {{"levels", {ShippedLevel(3), ShippedLevel(4)}}};
    away["levels"][1]["bay"]["position"] = {400, 400};
    json nowhere = {{"levels", {ShippedLevel(3)}}};
    nowhere["levels"][0]["place"] = "Moon";
    json placeless = {{"levels", {ShippedLevel(3)}}};
    placeless["levels"][0].erase("place");
    Write(dir, "a-good.json", good.dump());
    Write(dir, "broken.json", "{\"levels\": [");
    Write(dir, "twins.json", twins.dump());
    Write(dir, "away.json", away.dump());
    Write(dir, "nowhere.json", nowhere.dump());
    Write(dir, "placeless.json", placeless.dump());
    Write(dir, "challenges.json", good.dump());
    Write(dir, "big.json", std::string(Ravelo::Game::PackBounds::MaxFileBytes + 1, ' '));
    Write(dir, "notes.txt", "not a pack");

    struct Case {
        std::string file, reason;  // empty reason: it plays
    };
    const std::vector<Case> cases = {
        {"a-good.json", ""},
        {"away.json", "level 2 (" + ShippedLevel(4)["name"].get<std::string>() + "): the city has no room for it: the bay leaves"},
        {"big.json", "is 1048577 bytes, more than a pack may be"},
        {"broken.json", ""},  // the reader's own words: checked below
        {"challenges.json", "\"challenges\" is the game's own pack"},
        {"nowhere.json", "\"place\" \"Moon\" is not a place of the city"},
        {"placeless.json", "names no place of the city"},
        {"twins.json", "level 2"},
    };
    const auto packs = Load(dir);
    ASSERT_EQ(packs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& p = packs[i];
        const Case& c = cases[i];
        EXPECT_EQ(p.file, dir / c.file);
        if (c.file == "a-good.json") {
            EXPECT_TRUE(p.Playable()) << p.problem;
            EXPECT_EQ(p.name, "Harbour practice");  // one line, as a tile shows it
            EXPECT_EQ(p.id, "a-good");
            EXPECT_EQ(p.levels.size(), 2u);
            continue;
        }
        EXPECT_FALSE(p.Playable()) << c.file;
        EXPECT_TRUE(p.levels.empty()) << c.file;
        EXPECT_EQ(p.problem.find('\n'), std::string::npos) << p.problem;
        EXPECT_EQ(p.problem.rfind(dir / c.file, 0), 0u) << p.problem;  // names the file first
        EXPECT_NE(p.problem.find(c.reason), std::string::npos) << c.file << ": " << p.problem;
    }
    EXPECT_NE(packs[7].problem.find("\"id\""), std::string::npos) << packs[7].problem;
}

TEST(Packs, TheFolderIsReadUpToItsBound) {
    TestFiles::TempDir dir;
    json one = {{"levels", {ShippedLevel(0)}}};
    const int most = Ravelo::Game::PackBounds::MaxPlayerPacks;
    for (int i = 0; i < most + 2; ++i) Write(dir, "p" + std::to_string(100 + i) + ".json", one.dump());
    const auto packs = Load(dir);
    ASSERT_EQ(packs.size(), static_cast<std::size_t>(most + 2));
    EXPECT_TRUE(packs[static_cast<std::size_t>(most - 1)].Playable());
    EXPECT_NE(packs[static_cast<std::size_t>(most)].problem.find("not read"), std::string::npos);

    EXPECT_TRUE(Load(TestFiles::TempDir()).empty());
    const Ravelo::Content& c = TestContent::Shipped();
    EXPECT_TRUE(Ravelo::Game::LoadPlayerPacks((dir / "missing").c_str(), c.props, c.city).empty());
}
