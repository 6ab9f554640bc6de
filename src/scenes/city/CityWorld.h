#pragma once
// The city of assets/city.json as scene objects: the ground, the streets and their paint, the
// blocks, the rows of lamps, trees, benches and parked cars along the pavements, the waterfront
// and the walls at the world's edges. Everything is static: meshes marked so, with one material
// per kind of surface, and static box colliders, a few per block, for the car to meet.
#include <cstddef>
#include <memory>

#include "platform/engine/Scene.h"
#include "content/Cars.h"
#include "content/City.h"

namespace Ravelo::Scenes {

// The object every part of the city hangs under.
inline constexpr const char* CityRoot = "City";
// The volume under the water, tagged as a death zone.
inline constexpr const char* WaterZone = "Water";

Engine::SceneObject& BuildCityWorld(Engine::Scene& scene, const CityData& city, const Menu::CarCatalogue& cars);

// The city built once and kept between the scenes that show it: a scene takes it while it is
// built and gives it back when it unloads, its objects disabled (its colliders out of the
// physics) but not destroyed, so that a retry, the next level or a return from the garage
// builds none of it again. One scene holds it at a time: a scene built while another still
// holds it (a background load) builds a city of its own, and whichever comes back first is
// kept. The city it builds is the one BuildCityWorld builds, from the same data.
class KeptCity {
public:
    KeptCity(const CityData& city, const Menu::CarCatalogue& cars) : _city(city), _cars(cars) {}
    KeptCity(const KeptCity&) = delete;
    KeptCity& operator=(const KeptCity&) = delete;

    // The city's root in scene, where a root made now would stand: the kept city if it is
    // here, else one built now.
    Engine::SceneObject& PlaceIn(Engine::Scene& scene);
    // Builds the city now, if none is here or held, to wait here for the first scene to take it.
    void Prebuild();
    // A city is here, held by no scene.
    bool IsHere() const { return static_cast<bool>(*_here); }

private:
    const CityData& _city;
    const Menu::CarCatalogue& _cars;
    // Shared with the scenes' keepers, which may be asked after this is gone.
    std::shared_ptr<Engine::KeptTree> _here = std::make_shared<Engine::KeptTree>();
    std::size_t _splitAt = 0;  // the first of the root's children enabled a frame after the rest
    bool _built = false;       // a city was built (it is here, or a scene holds it)
};

}  // namespace Ravelo::Scenes
