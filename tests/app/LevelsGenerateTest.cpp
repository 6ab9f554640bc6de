// `parking levels generate`: one seed gives one file, byte for byte; what it writes passes
// `levels check --drive`; no candidate leaves its place's clear area or stands on the city's
// buildings; a bad command line is refused naming the word at fault.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelsGenerate.h"
#include "content/Content.h"
#include "support/Files.h"

namespace {

using nlohmann::json;

struct Result {
    int status = -1;
    std::string out, err;
};

Result Levels(const TestFiles::TempDir& dir, const std::string& args) {
    const std::string command = "'" PARKING_BINARY "' levels " + args + " >'" + dir / "out" + "' 2>'" + dir / "err" + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TestFiles::ReadBytes(dir / "out"), TestFiles::ReadBytes(dir / "err")};
}

const Ravelo::Content& Shipped() {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

}  // namespace

TEST(LevelsGenerate, OneSeedGivesOneFileThatPassesTheDrivenCheck) {
    TestFiles::TempDir dir;
    const std::string common = "generate --seed 11 --count 3 --jobs 4 --out ";
    const Result a = Levels(dir, common + "'" + dir / "a.json" + "'");
    ASSERT_EQ(a.status, 0) << a.err;
    const Result b = Levels(dir, common + "'" + dir / "b.json" + "'");
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string text = TestFiles::ReadBytes(dir / "a.json");
    EXPECT_EQ(text, TestFiles::ReadBytes(dir / "b.json"));

    const json file = json::parse(text);
    EXPECT_EQ(file["generator"]["seed"], 11);
    ASSERT_EQ(file["levels"].size(), 3u);
    for (const json& level : file["levels"]) EXPECT_LT(level["seconds"].get<int>(), 120) << level.dump();
    const Result check = Levels(dir, "check '" + dir / "a.json" + "' --drive --car hatchback --car pickup --jobs 4");
    EXPECT_EQ(check.status, 0) << check.out << check.err;

    // Another seed, another file.
    ASSERT_EQ(Levels(dir, "generate --seed 12 --count 3 --jobs 4 --out '" + dir / "c.json" + "'").status, 0);
    EXPECT_NE(TestFiles::ReadBytes(dir / "c.json"), text);
}

// Many candidates of every kind: each box (bay, obstacle, prop) inside its place's clear area,
// and in the world never on a block of buildings.
TEST(LevelsGenerate, CandidatesStayInTheirPlaceAndOffTheBuildings) {
    const Ravelo::Content& content = Shipped();
    std::vector<const Ravelo::Scenes::CityPlace*> places;
    for (const auto& p : content.city.places) places.push_back(&p);
    std::vector<Ravelo::Scenes::CityRect> buildings;
    for (const auto& block : content.city.blocks)
        if (block.kind == Ravelo::Scenes::BlockKind::Buildings) buildings.push_back(content.city.BlockRect(block.column, block.row));
    int made = 0;
    for (const std::string& kind : App::GeneratedKinds())
        for (int n = 0; n < 40; ++n) {
            const json level = App::CandidateLevel(5, n, {kind}, places, content.city);
            if (level.is_null()) continue;
            ++made;
            const auto* place = content.city.Place(level["place"].get<std::string>());
            ASSERT_NE(place, nullptr) << level.dump();
            // The file's reader checks the fields; here the ground each thing stands on.
            const std::vector<Kit::LevelData> parsed =
                Ravelo::Game::ParseLevels(json{{"levels", {level}}}.dump(), "candidate", content.props);
            ASSERT_EQ(parsed.size(), 1u);
            const Kit::LevelData& l = parsed[0];
            std::vector<Engine::Vec2> points = {l.spawn.position, l.bay.position};
            for (const auto& o : l.obstacles) {
                const float h = o.heading * 3.14159265f / 180;
                const Engine::Vec2 f{std::sin(h), std::cos(h)}, r{std::cos(h), -std::sin(h)};
                for (float a : {-0.5f, 0.5f})
                    for (float c : {-0.5f, 0.5f}) points.push_back(o.position + f * (a * o.size.z) + r * (c * o.size.x));
            }
            for (const auto& p : l.props) points.push_back(p.position);
            const Kit::GroundPose pose = Ravelo::Scenes::PlaceOf(content.city, l);
            const float h = pose.heading * 3.14159265f / 180;
            for (Engine::Vec2 p : points) {
                EXPECT_TRUE(place->clear.Contains(p)) << kind << " " << n << ": " << p.x << ", " << p.y;
                const Engine::Vec2 world = pose.position + Engine::Vec2(p.x * std::cos(h) + p.y * std::sin(h),
                                                                        -p.x * std::sin(h) + p.y * std::cos(h));
                EXPECT_TRUE(content.city.InClearArea(world)) << kind << " " << n;
                for (const auto& b : buildings) EXPECT_FALSE(b.Contains(world)) << kind << " " << n << " at " << world.x << ", " << world.y;
            }
        }
    EXPECT_GT(made, 300);
}

TEST(LevelsGenerate, RefusesABadCommandLine) {
    TestFiles::TempDir dir;
    const std::string out = " --out '" + dir / "x.json" + "'";
    struct Case {
        std::string args, err;
    };
    for (const Case& c : {Case{"--seed 1 --count 0" + out, "parking levels generate: --count 0: not a number from 1 to 60"},
                          Case{"--seed 1 --count 100000" + out, "parking levels generate: --count 100000: not a number from 1 to 60"},
                          Case{"--seed 1 --count 2 --kinds forward,hovercraft" + out, "parking levels generate: unknown kind \"hovercraft\""},
                          Case{"--seed 1 --count 2 --places Moon" + out, "parking levels generate: no place \"Moon\" in the city"},
                          Case{"--seed 1 --count 2 --kinds slalom --places 'High street'" + out,
                               "parking levels generate: kind \"slalom\" has no place among the places given"},
                          Case{"--seed x --count 2" + out, "parking levels generate: --seed x: not a number"},
                          Case{"--seed 1 --count 2", "parking levels generate: no --out FILE"},
                          Case{"--seed 1 --count 2 --fast" + out, "parking levels generate: unknown option --fast"}}) {
        const Result r = Levels(dir, "generate " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.args << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "x.json")) << c.args;
    }
}

// The shipped pack is a level file the game reads, with the seed that made it.
TEST(LevelsGenerate, TheChallengesPackLoads) {
    const std::string text = TestFiles::ReadBytes(PARKING_SOURCE_DIR "/assets/packs/challenges.json");
    EXPECT_EQ(json::parse(text)["generator"]["seed"], 2027);
    EXPECT_EQ(Ravelo::Game::ParseLevels(text, "challenges.json", Shipped().props).size(), 40u);
}
