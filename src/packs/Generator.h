#pragma once
// The level generator: candidate levels drawn from a seed at the city's places by kind of level
// (docs/packs.md), the rounds that keep the candidates a proof passes, and the pack file they
// make, sorted by difficulty. The proof itself (every car planned and driven in the play scene)
// needs the whole game and is handed in by the caller; the game draws its daily level here too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/City.h"

namespace Ravelo::Packs {

// The kinds of level the generator knows, in the order of the help.
const std::vector<std::string>& GeneratedKinds();
bool IsGeneratedKind(const std::string& kind);
// The name a level of the kind is given ("Reverse bay"); empty for no kind.
std::string GeneratedKindName(const std::string& kind);
// Whether `kind` can be played at `place` (the ground suits it).
bool KindSuits(const std::string& kind, const Scenes::CityPlace& place);

// The candidate level number `n` of a run of `seed`, of one of `kinds` at one of `places` the
// kind can be played at (in the place's own frame, as a level file holds it); null when none of
// the places suits the kind drawn or the level drawn does not fit. Every box of it lies inside
// the place's clear area and off the city's blocks of buildings.
nlohmann::ordered_json CandidateLevel(std::uint32_t seed, int n, const std::vector<std::string>& kinds,
                                      const std::vector<const Scenes::CityPlace*>& places,
                                      const Scenes::CityData& city);

// The kind candidate `n` of a run of `seed` is drawn as (its first draw).
std::string CandidateKind(std::uint32_t seed, int n, const std::vector<std::string>& kinds);

// What the proof finds of one candidate.
struct Proof {
    bool passed = false;
    float difficulty = 0;      // the hardest car's score
    float slowestSeconds = 0;  // the slowest car's autopilot time
};
// Proves a level file ({"levels": [...]}) of candidates: one proof a level, in order; false
// when the proof could not be run (the caller has said why).
using Prove = std::function<bool(const nlohmann::ordered_json& file, std::vector<Proof>& proofs)>;

struct Kept {
    nlohmann::ordered_json level;
    Proof proof;
};
struct Generated {
    std::vector<Kept> kept;  // in candidate order, at most the count asked for
    int tried = 0;           // candidates drawn
    bool failed = false;     // a proof could not be run
};

// The candidate levels (in the place's clear area, 120 s clock while proven) in rounds of up
// to MaxLevels through `prove`, until `count` pass or 10 × count + 20 were tried. `round` is
// told after each round.
Generated Generate(std::uint32_t seed, int count, const std::vector<std::string>& kinds,
                   const std::vector<const Scenes::CityPlace*>& places, const Scenes::CityData& city,
                   const Prove& prove, const std::function<void(const Generated&)>& round = {});

// The level file of `kept`, easiest first: each level named and numbered after its place in the
// order, its clock from the slowest car's time, its reward from its difficulty; one level a
// line under a "generator" object recording the seed and the command.
std::string PackText(std::uint32_t seed, const std::string& command, std::vector<Kept> kept);

}  // namespace Ravelo::Packs
