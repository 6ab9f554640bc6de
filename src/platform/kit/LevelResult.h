#pragma once
// The result keys of a career level, as the game reads them: "Completed"+n, "Star"+n,
// "Minutes"+n, "Seconds"+n with n = "LevelID". The kit keeps its own copy of these texts
// (it cannot include the game's key table); a test holds the two equal.
#include <string>

namespace Kit {

namespace ResultKeys {
inline constexpr const char* LevelID = "LevelID";
inline constexpr const char* Completed = "Completed";
inline constexpr const char* Star = "Star";
inline constexpr const char* Minutes = "Minutes";
inline constexpr const char* Seconds = "Seconds";
}  // namespace ResultKeys

// Stars for touches: 0 -> 3, 1 -> 2, 2 -> 1, 3 or more -> 0 (no star key written).
int StarsFor(int touches);

// Records a finish of level n: completion, stars, and the best time left on the clock (minutes,
// then seconds), compared by minutes first.
void RecordFinish(int level, int touches, float minutesLeft, float secondsLeft);

// A stored best time as its readers use it: minutes or seconds that are not finite or lie outside
// what a finish can record (minutes 0..MaxBestMinutes, seconds 0..60) read as 0, their default.
inline constexpr float MaxBestMinutes = 10000;
float UsableMinutes(float stored);
float UsableSeconds(float stored);

// The prefix followed by the decimal index.
std::string IndexedKey(const char* prefix, int index);

}  // namespace Kit
