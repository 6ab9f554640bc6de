#pragma once
// The result keys of a career level, as the game reads them: "Completed"+n, "Star"+n,
// "Minutes"+n, "Seconds"+n with n = "LevelID" (their texts in KitKeys.h). A level of a pack
// keeps the same results in keys of its own (PlayKeys).
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/KitKeys.h"

namespace Kit {

namespace ResultKeys = Keys;

// The keys of the levels in play. The career's by default: "LevelID" holds the index of the
// level played and its results are the indexed keys. A pack's levels keep theirs apart, named
// by the pack's id and each level's id: "<prefix><level id>.<field>" (docs/packs.md). The play
// scene sets them as it is built; every reader and writer of a level's keys asks here.
struct PlayKeys {
    std::string level = Keys::LevelID;  // the key holding the index of the level in play
    std::string prefix;                 // empty for the career, else "pack.<pack id>."
    std::vector<std::string> ids;       // the pack's level ids, by index

    bool IsPack() const { return !prefix.empty(); }
    // Level n's key: the career's prefix + n, or the pack level's own field.
    std::string Key(std::string_view careerPrefix, std::string_view field, int n) const;
    std::string Completed(int n) const { return Key(Keys::Completed, "completed", n); }
    std::string Star(int n) const { return Key(Keys::Star, "stars", n); }
    std::string Minutes(int n) const { return Key(Keys::Minutes, "minutes", n); }
    std::string Seconds(int n) const { return Key(Keys::Seconds, "seconds", n); }
    // The index of the level in play, as stored.
    int Level() const;
};
const PlayKeys& Play();
void SetPlay(PlayKeys keys);

// Stars for touches: 0 -> 3, 1 -> 2, 2 -> 1, 3 or more -> 0 (no star key written).
int StarsFor(int touches);

// Records a finish of level n under the keys in play: completion, stars, and the best time left
// on the clock (minutes, then seconds), compared by minutes first.
void RecordFinish(int level, int touches, float minutesLeft, float secondsLeft);

// A stored best time as its readers use it: minutes or seconds that are not finite or lie outside
// what a finish can record (minutes 0..MaxBestMinutes, seconds 0..60) read as 0, their default.
inline constexpr float MaxBestMinutes = 10000;
float UsableMinutes(float stored);
float UsableSeconds(float stored);

}  // namespace Kit
