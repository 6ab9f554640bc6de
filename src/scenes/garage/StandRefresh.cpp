/*
 * Calls the selection's UpdateIndex once, on the first frame only.
 */
#include "scenes/garage/StandRefresh.h"

namespace Ravelo::Scenes {

void StandRefresh::OnFrame() {
    if (_done) return;
    _done = true;
    if (selection) selection->UpdateIndex();
}

}  // namespace Ravelo::Scenes
