#include "platform/kit/PaintHolder.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

void PaintHolder::OnStarted() {
    const std::string key = ColorKeyPrefix + carId;
    // A car never painted keeps its factory colour.
    if (!paint || !Engine::Prefs().Exists(key)) return;
    const int id = Engine::Prefs().ReadInt(key, 0);
    if (id < 0 || id >= RestoredColors || static_cast<std::size_t>(id) >= colors.size()) return;
    paint->mainColor = colors[static_cast<std::size_t>(id)];
}

}  // namespace Kit
