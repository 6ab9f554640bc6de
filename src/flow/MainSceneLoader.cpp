/*
 * Starts the garage wait on this object; without a loader, nothing happens.
 */
#include "flow/MainSceneLoader.h"

namespace Ravelo::Scenes {

void MainSceneLoader::OnStarted() {
    if (_loader) StartRoutine(_loader->LoadGarageAfterTime(Time));
}

}  // namespace Ravelo::Scenes
