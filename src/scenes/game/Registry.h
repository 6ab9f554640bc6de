#pragma once
// The game's three scenes, registered by name: "Loading" (the first scene of a run), "Garage"
// and "City". Every one carries the transition object and a scene router; the names of the
// route's objects are in scenes/play/GameScenes.h.
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Ravelo {
struct Content;
}

namespace Ravelo::Scenes {

inline constexpr const char* FirstScene = "Loading";

// Registers every scene and the resource folders (the car templates); in GameScenes.cpp. The
// scenes are built from the content, which must outlive the runtime's scenes.
void RegisterGameScenes(Engine::Runtime& runtime, const Content& content);

void BuildLoadingScene(Engine::Scene& scene);

}  // namespace Ravelo::Scenes
