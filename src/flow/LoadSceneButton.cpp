#include "flow/LoadSceneButton.h"

#include "platform/engine/Runtime.h"

void LoadSceneButton::Load() { Engine::Runtime::Get().LoadNow(_sceneName); }
