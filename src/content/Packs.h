#pragma once
// Level packs: level files played from the Challenges window, apart from the career. The game
// ships assets/packs/challenges.json; the player may add their own, every *.json of
// $XDG_DATA_HOME/ravelo-parking/packs/ (else ~/.local/share/ravelo-parking/packs/). A pack is an
// ordinary level file (docs/levels.md) whose levels must each stand at one of the city's places,
// inside its clear area; a "name" at the top names it in the window (else its file's name).
//
// A pack that does not load stops nothing: it is kept with its one-line reason (the file, the
// level and the fault) and the window shows it greyed.
#include <string>
#include <vector>

#include "content/City.h"
#include "content/Props.h"
#include "platform/kit/LevelSet.h"

namespace Ravelo::Game {

struct LevelPack {
    std::string id;    // names its keys: 1 to 32 letters, digits, '-' or '_'
    std::string name;  // as the window shows it
    std::string file;
    std::vector<Kit::LevelData> levels;
    std::string problem;  // empty when it plays

    bool Playable() const { return problem.empty(); }
};

struct PackBounds {
    static constexpr long MaxFileBytes = 1 << 20;  // a pack of sixty levels is about 40 KB
    static constexpr int MaxPlayerPacks = 40;      // files read from the player's folder, by name
};

inline constexpr const char* ShippedPackId = "challenges";
inline constexpr const char* DailyPackId = "daily";

// Reads the pack of `id` from `text`; never throws: a fault is the pack's problem.
LevelPack ParsePack(const std::string& text, const std::string& file, const std::string& id, const PropTable& props,
                    const Scenes::CityData& city);
// The same from a file, which must be a regular file of at most MaxFileBytes.
LevelPack LoadPack(const std::string& path, const std::string& id, const PropTable& props, const Scenes::CityData& city);

// Where the player's packs are: <the player's data folder>/packs; empty when there is no data
// folder.
std::string PlayerPacksFolder();
// Every *.json of `folder`, sorted by file name, at most MaxPlayerPacks (those past it are
// listed with that reason); its id is the file's name without ".json". A file whose name is no
// id, or is the shipped pack's or the daily level's, is listed with that reason. A missing
// folder has no packs.
std::vector<LevelPack> LoadPlayerPacks(const std::string& folder, const PropTable& props, const Scenes::CityData& city);

// Why the city has no room for `level` (one line), or empty: it must name one of the city's
// places, and its spawn point, its bay and every obstacle and prop must lie in the place's clear
// area.
std::string RoomFault(const Kit::LevelData& level, const Scenes::CityData& city);

}  // namespace Ravelo::Game
