#pragma once
// The packs the Challenges window lists and the play scene plays: the shipped pack
// (assets/packs/challenges.json), the player's own (content/Packs.h) and the daily level, a pack
// of one level made from today's date.
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Packs.h"
#include "packs/Daily.h"
#include "platform/kit/LevelResult.h"

namespace Ravelo::Packs {

// assets/packs/challenges.json in the game's data folder.
std::string ShippedPackFile();
// The shipped pack, then the player's packs by file name (those that do not load among them,
// with their reasons).
std::vector<Game::LevelPack> ListPacks(const Content& content);
// The daily level of `date` as a pack of one.
Game::LevelPack DailyPack(const Date& date, const Content& content);
// The pack of `id` as the play scene plays it: the daily level of today, the shipped pack or a
// player's pack; when none of that id loads, a pack with its problem and no levels.
Game::LevelPack FindPack(const std::string& id, const Content& content);
// The keys of a pack's levels in play: "packs.level" holds the index, the results are
// "pack.<pack id>.<level id>.<field>".
Kit::PlayKeys PackPlayKeys(const Game::LevelPack& pack);

}  // namespace Ravelo::Packs
