#include "platform/kit/LevelResult.h"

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

std::string IndexedKey(const char* prefix, int index) { return prefix + std::to_string(index); }

void RecordFinish(int level, int touches, float m, float s) {
    auto& p = Engine::Prefs();
    p.WriteInt(IndexedKey(ResultKeys::Completed, level), 1);
    if (int stars = StarsFor(touches); stars > 0) p.WriteInt(IndexedKey(ResultKeys::Star, level), stars);

    const std::string minutes = IndexedKey(ResultKeys::Minutes, level);
    const std::string seconds = IndexedKey(ResultKeys::Seconds, level);
    if (p.ReadFloat(minutes) == m && p.ReadFloat(seconds) < s) p.WriteFloat(seconds, s);
    if (p.ReadFloat(minutes) < m) {
        p.WriteFloat(minutes, m);
        p.WriteFloat(seconds, s);
    }
}

}  // namespace Kit
