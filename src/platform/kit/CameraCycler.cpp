#include "platform/kit/CameraCycler.h"

namespace Kit {

void CameraCycler::OnStarted() { ShowCurrent(); }

void CameraCycler::Next() {
    if (!allowChanges || views.empty()) return;
    current = (current + 1) % static_cast<int>(views.size());
    ShowCurrent();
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
