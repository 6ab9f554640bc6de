#pragma once
// The cars parked in the city and in the career's levels: copies of the catalogue's cars.
#include <map>
#include <string>
#include <vector>

#include "content/Cars.h"
#include "platform/engine/Material.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

namespace Ravelo::Scenes {

// Parked cars of every car of the catalogue: copies of its parked template, standing still (their
// meshes static), and all copies of one car sharing its materials, so that they draw together.
class ParkedCars {
public:
    explicit ParkedCars(const Menu::CarCatalogue& catalogue);
    std::size_t Count() const { return _cars.size(); }
    // Width, height from the ground to the roof, and length of car i.
    Engine::Vec3 Size(std::size_t i) const { return _sizes.at(i); }
    // A car whose size (as Size gives it) is near `box`: of those stretched little more than the
    // nearest (the stretch counted as the ratios between the two on each axis), the pick-th, so
    // a row of boxes of one size shows more than one body.
    std::size_t Nearest(Engine::Vec3 box, std::size_t pick) const;
    // A copy of car i under parent, at a pose in the parent's frame.
    Engine::SceneObject& Make(Engine::Scene& scene, Engine::SceneObject& parent, std::size_t i, Engine::Vec3 at,
                              Engine::Quat rotation);

private:
    std::vector<Engine::TemplatePtr> _cars;
    std::vector<Engine::Vec3> _sizes;
    std::vector<std::map<std::string, Engine::MaterialPtr>> _materials;  // by car, by material name
    std::map<std::string, Engine::MaterialPtr> _common;                  // alike on every car, by name
};

}  // namespace Ravelo::Scenes
