/*
 * Passes the stored name, "Scene2" unless set, to the runtime.
 */
#include "flow/LoadSceneButton.h"

#include "platform/engine/Runtime.h"

namespace Ravelo::Scenes {

void LoadSceneButton::Load() { Engine::Runtime::Get().LoadNow(_sceneName); }

}  // namespace Ravelo::Scenes
