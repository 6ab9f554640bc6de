#include "platform/kit/LevelResult.h"

#include "platform/engine/IndexedKey.h"
#include "platform/engine/PreferenceStore.h"

namespace Kit {

int StarsFor(int touches) {
    switch (touches) {
        case 0: return 3;
        case 1: return 2;
        case 2: return 1;
        default: return 0;
    }
}


void RecordFinish(int level, int touches, float m, float s) {
    auto& p = Engine::Prefs();
    p.WriteInt(Engine::IndexedKeyName(ResultKeys::Completed, level), 1);
    if (int stars = StarsFor(touches); stars > 0) p.WriteInt(Engine::IndexedKeyName(ResultKeys::Star, level), stars);

    const std::string minutes = Engine::IndexedKeyName(ResultKeys::Minutes, level);
    const std::string seconds = Engine::IndexedKeyName(ResultKeys::Seconds, level);
    const float storedM = p.ReadFloat(minutes), storedS = p.ReadFloat(seconds);
    // A record that no finish could have written (NaN compares false with every time) is beaten
    // by any finish.
    const bool usable = UsableMinutes(storedM) == storedM && UsableSeconds(storedS) == storedS;
    if (!usable || storedM < m) {
        p.WriteFloat(minutes, m);
        p.WriteFloat(seconds, s);
    } else if (storedM == m && storedS < s) {
        p.WriteFloat(seconds, s);
    }
}

float UsableMinutes(float stored) { return stored >= 0 && stored <= MaxBestMinutes ? stored : 0; }
float UsableSeconds(float stored) { return stored >= 0 && stored <= 60 ? stored : 0; }

}  // namespace Kit
