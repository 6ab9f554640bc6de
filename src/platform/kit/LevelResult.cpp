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


namespace {
PlayKeys g_play;
}  // namespace

std::string PlayKeys::Key(std::string_view careerPrefix, std::string_view field, int n) const {
    if (!IsPack()) return Engine::IndexedKeyName(careerPrefix, n);
    // A level past the pack's list has no id; its keys are none of any level's.
    const std::string id = n >= 0 && n < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(n)] : "-";
    return prefix + id + "." + std::string(field);
}

int PlayKeys::Level() const { return Engine::Prefs().ReadInt(level); }

const PlayKeys& Play() { return g_play; }
void SetPlay(PlayKeys keys) { g_play = std::move(keys); }

void RecordFinish(int level, int touches, float m, float s) {
    auto& p = Engine::Prefs();
    const PlayKeys& keys = Play();
    p.WriteInt(keys.Completed(level), 1);
    if (int stars = StarsFor(touches); stars > 0) p.WriteInt(keys.Star(level), stars);

    const std::string minutes = keys.Minutes(level);
    const std::string seconds = keys.Seconds(level);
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

// NaN fails both comparisons and gives 0, which differs from the stored NaN; RecordFinish
// recognises an unusable record by that difference.
float UsableMinutes(float stored) { return stored >= 0 && stored <= MaxBestMinutes ? stored : 0; }
float UsableSeconds(float stored) { return stored >= 0 && stored <= 60 ? stored : 0; }

}  // namespace Kit
