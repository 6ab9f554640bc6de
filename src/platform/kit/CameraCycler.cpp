#include "platform/kit/CameraCycler.h"

#include "platform/engine/PreferenceStore.h"

namespace Kit {

void CameraCycler::OnStarted() {
    // A view the store names that this scene lacks falls back to the first.
    if (remember) current = Engine::Prefs().ReadInt(ViewKey, current);
    ShowCurrent();
}

void CameraCycler::Next() {
    if (!allowChanges || views.empty()) return;
    current = (current + 1) % static_cast<int>(views.size());
    ShowCurrent();
    if (remember) Engine::Prefs().WriteInt(ViewKey, current);
}

void CameraCycler::ShowCurrent() {
    if (views.empty()) return;
    if (current < 0 || current >= static_cast<int>(views.size())) current = 0;
    // Hide first, so two cameras are never shown at once.
    for (int i = 0; i < static_cast<int>(views.size()); ++i)
        if (i != current && views[i]) views[i]->Hide();
    if (views[current]) views[current]->Show();
}

}  // namespace Kit
