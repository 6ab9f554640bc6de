#pragma once
// The cars of the catalogue as templates: one builder makes both the car the garage shows on its
// stand and the car the play scene drives, so car i looks the same in both.
#include <string>
#include <vector>

#include "bodies/BodyMesh.h"
#include "content/Cars.h"
#include "garage/CarData.h"
#include "level/InstantiateCar.h"
#include "platform/engine/Template.h"

namespace Ravelo::Scenes {

// The resources folder the play scene's car spawner loads, in catalogue order.
inline constexpr const char* CarTemplatesFolder = Game::InstantiateCar::DefaultCarFolder;
inline constexpr const char* PlayerTag = "Player";
// The root of every parked car, whichever car of the catalogue it is: the player's car alone
// goes by the car's name.
inline constexpr const char* ParkedCarName = "ParkedCar";

// Names of the parts of a car, under its root.
namespace CarParts {
inline constexpr const char* Body = "Body";
inline constexpr const char* Roof = "Roof";
inline constexpr const char* Glass = "Glass";
inline constexpr const char* Neon = "Neon";
}  // namespace CarParts

enum class CarUse {
    Show,   // the garage's stand: no physics, so the car stays where the stand puts it
    Drive,  // the play scene: a body, its box and the kit's vehicle controller
    Parked, // the city's and the levels' parked cars: the car's shape and colours only
};

// A car's root sits on the ground between its wheels, facing +z. The show and drive uses carry a CarLoad with
// the car's index and its body and glass renderers, the neon projector, the kit's vehicle sound
// and paint holder (the catalogue's palette), and the tag "Player".
Engine::TemplatePtr MakeCarTemplate(const Menu::CarCatalogue& catalogue, int index, CarUse use);

// The boxes of a car's compound collider, in its frame (the body is built once per process).
std::vector<Bodies::BodyBox> CarColliders(const Menu::CarEntry& car);

// The height of a car's body above the ground once its springs carry it, metres.
float CarClearance(const Kit::CarSettings& settings);


// Fills "Prefabs/Cars" with the driving templates of every car, replacing what it held.
void RegisterCarTemplates(const Menu::CarCatalogue& catalogue);

// The garage's catalogue entries: the show templates and the prices.
std::vector<Menu::CarData> GarageCarData(const Menu::CarCatalogue& catalogue);

}  // namespace Ravelo::Scenes
