#pragma once
// The game's three scenes, registered by name: "Loading" (the first scene of a run), "Garage"
// and "City".
#include "platform/engine/Runtime.h"

namespace Ravelo::Scenes {

inline constexpr const char* FirstScene = "Loading";

// Registers every scene and the resource folders (the car templates).
void RegisterGameScenes(Engine::Runtime& runtime);

}  // namespace Ravelo::Scenes
