#pragma once
// `parking levels generate --seed N --count K [--kinds A,B] [--places A,B] [--jobs N] --out FILE`:
// builds candidate levels at the city's places from kinds of level (docs/packs.md), keeps those
// that every car of the catalogue can be planned into and that the autopilot parks with two
// stars or more (as `levels check --drive` finds), sets each clock from the slowest car's time,
// sorts them by difficulty and writes them as a level file. One seed gives one file, byte for
// byte. Exit status: 0 written; 1 fewer good levels found than asked for (nothing written);
// 2 a bad command line (one line on err naming the word at fault).
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/City.h"

namespace App {

// args: the words after "levels", "generate" first.
int RunLevelsGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The kinds of level the generator knows, in the order of the help.
const std::vector<std::string>& GeneratedKinds();

// The candidate level number `n` of a run of `seed`, of one of `kinds` at one of `places` the
// kind can be played at (in the place's own frame, as a level file holds it); null when none of
// the places suits the kind drawn or the level drawn does not fit. Every box of it lies inside
// the place's clear area and off the city's blocks of buildings.
nlohmann::ordered_json CandidateLevel(std::uint32_t seed, int n, const std::vector<std::string>& kinds,
                                      const std::vector<const Ravelo::Scenes::CityPlace*>& places,
                                      const Ravelo::Scenes::CityData& city);

}  // namespace App
