// The generator's candidates: no candidate leaves its place's clear area or stands on the city's
// buildings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "packs/Generator.h"

namespace {

using nlohmann::json;

const Ravelo::Content& Shipped() {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

}  // namespace

// Many candidates of every kind: each box (bay, obstacle, prop) inside its place's clear area,
// and in the world never on a block of buildings.
TEST(Generator, CandidatesStayInTheirPlaceAndOffTheBuildings) {
    const Ravelo::Content& content = Shipped();
    std::vector<const Ravelo::Scenes::CityPlace*> places;
    for (const auto& p : content.city.places) places.push_back(&p);
    std::vector<Ravelo::Scenes::CityRect> buildings;
    for (const auto& block : content.city.blocks)
        if (block.kind == Ravelo::Scenes::BlockKind::Buildings) buildings.push_back(content.city.BlockRect(block.column, block.row));
    int made = 0;
    for (const std::string& kind : Ravelo::Packs::GeneratedKinds())
        for (int n = 0; n < 40; ++n) {
            const json level = Ravelo::Packs::CandidateLevel(5, n, {kind}, places, content.city);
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
                // A car that drives off keeps to the place on its way.
                for (const auto& p : o.move.path) points.push_back(p.position);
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

// The kind a candidate is drawn as, told apart from the level: the one its name says.
TEST(Generator, ACandidatesKindIsTheOneItIsNamedAfter) {
    const Ravelo::Content& content = Shipped();
    std::vector<const Ravelo::Scenes::CityPlace*> places;
    for (const auto& p : content.city.places) places.push_back(&p);
    const auto& kinds = Ravelo::Packs::GeneratedKinds();
    for (int n = 0; n < 100; ++n) {
        const json level = Ravelo::Packs::CandidateLevel(9, n, kinds, places, content.city);
        if (level.is_null()) continue;
        EXPECT_EQ(Ravelo::Packs::GeneratedKindName(Ravelo::Packs::CandidateKind(9, n, kinds)), level["name"]) << n;
    }
}

// The options the genre expects come in shares of the candidates: night levels, bays that want a
// way round, a bay's car that pulls out first (and is gone before the clock is half run), bays
// upstairs up a narrowed ramp. Each candidate with them still reads as a level.
TEST(Generator, SomeCandidatesCarryEachOption) {
    const Ravelo::Content& content = Shipped();
    std::vector<const Ravelo::Scenes::CityPlace*> places;
    for (const auto& p : content.city.places) places.push_back(&p);
    int night = 0, facing = 0, moving = 0, upstairs = 0, made = 0;
    for (int n = 0; n < 400; ++n) {
        const json level = Ravelo::Packs::CandidateLevel(11, n, Ravelo::Packs::GeneratedKinds(), places, content.city);
        if (level.is_null()) continue;
        ++made;
        const Kit::LevelData l = Ravelo::Game::ParseLevels(json{{"levels", {level}}}.dump(), "candidate", content.props)[0];
        night += l.night;
        facing += l.facing != Kit::Facing::Any;
        upstairs += l.bayHeight > 0 && l.narrowRamp > 0;
        for (const auto& o : l.obstacles) moving += !o.move.path.empty();
    }
    EXPECT_GT(night, made / 8) << made;
    EXPECT_GT(facing, made / 10) << made;
    EXPECT_GT(moving, made / 30) << made;
    EXPECT_GT(upstairs, made / 30) << made;
}
