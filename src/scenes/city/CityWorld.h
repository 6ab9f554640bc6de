#pragma once
// The city of assets/city.json as scene objects: the ground, the streets and their paint, the
// blocks, the rows of lamps, trees, benches and parked cars along the pavements, the waterfront
// and the walls at the world's edges. Everything is static: meshes marked so, with one material
// per kind of surface, and static box colliders, a few per block, for the car to meet.
#include "platform/engine/Scene.h"
#include "content/Cars.h"
#include "content/City.h"

namespace Ravelo::Scenes {

// The object every part of the city hangs under.
inline constexpr const char* CityRoot = "City";
// The volume under the water, tagged as a death zone.
inline constexpr const char* WaterZone = "Water";

Engine::SceneObject& BuildCityWorld(Engine::Scene& scene, const CityData& city, const Menu::CarCatalogue& cars);

}  // namespace Ravelo::Scenes
