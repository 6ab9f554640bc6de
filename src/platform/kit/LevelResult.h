#pragma once
// The result keys of a career level, as the game reads them: "Completed"+n, "Star"+n,
// "Minutes"+n, "Seconds"+n with n = "LevelID" (their texts in KitKeys.h).
#include "platform/kit/KitKeys.h"

namespace Kit {

namespace ResultKeys = Keys;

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

}  // namespace Kit
