#pragma once
// The cars of the catalogue as templates: one builder makes both the car the garage shows on its
// stand and the car the play scene drives, so car i looks the same in both.
#include <map>
#include <string>
#include <vector>

#include "garage/CarCatalogue.h"
#include "garage/CarData.h"
#include "level/InstantiateCar.h"
#include "platform/engine/Material.h"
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

// Parked cars of every car of the catalogue: copies of its parked template, standing still (their
// meshes static), and all copies of one car sharing its materials, so that they draw together.
class ParkedCars {
public:
    explicit ParkedCars(const Menu::CarCatalogue& catalogue);
    std::size_t Count() const { return _cars.size(); }
    // Width, height from the ground to the roof, and length of car i.
    Engine::Vec3 Size(std::size_t i) const { return _sizes.at(i); }
    // A copy of car i under parent, at a pose in the parent's frame.
    Engine::SceneObject& Make(Engine::Scene& scene, Engine::SceneObject& parent, std::size_t i, Engine::Vec3 at,
                              Engine::Quat rotation);

private:
    std::vector<Engine::TemplatePtr> _cars;
    std::vector<Engine::Vec3> _sizes;
    std::vector<std::map<std::string, Engine::MaterialPtr>> _materials;  // by car, by material name
    std::map<std::string, Engine::MaterialPtr> _common;                  // alike on every car, by name
};

// Fills "Prefabs/Cars" with the driving templates of every car, replacing what it held.
void RegisterCarTemplates(const Menu::CarCatalogue& catalogue);

// The garage's catalogue entries: the show templates and the prices.
std::vector<Menu::CarData> GarageCarData(const Menu::CarCatalogue& catalogue);

}  // namespace Ravelo::Scenes
