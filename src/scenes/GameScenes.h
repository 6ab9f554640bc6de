#pragma once
// The game's three scenes, registered by name: "Loading" (the first scene of a run), "Garage"
// and "City". Every one carries the transition object and a scene router; the objects named
// below are the route's buttons, which later content keeps.
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Ravelo::Scenes {

inline constexpr const char* FirstScene = "Loading";

// Registers every scene and the resource folders (the car templates).
void RegisterGameScenes(Engine::Runtime& runtime);

void BuildLoadingScene(Engine::Scene& scene);
void BuildGarageScene(Engine::Scene& scene);
void BuildCityScene(Engine::Scene& scene);

// Object names of the scenes' route.
namespace Objects {
// Loading.
inline constexpr const char* ProgressBar = "ProgressBar";
inline constexpr const char* Boot = "GameInitializer";
// Garage.
inline constexpr const char* CareerButton = "CareerButton";
inline constexpr const char* FreeDriveButton = "FreeDriveButton";
inline constexpr const char* ExitButton = "ExitButton";
// City.
inline constexpr const char* GarageButton = "GarageButton";
// Every scene.
inline constexpr const char* Title = "Title";
inline constexpr const char* ButtonBar = "ButtonBar";
}  // namespace Objects

}  // namespace Ravelo::Scenes
