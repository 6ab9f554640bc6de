#pragma once
// How the parts of a career level look: the bay as painted lines with the level's number, parked
// cars as the catalogue's cars (shape and colours, scaled to the obstacle's box), cones as cones,
// walls as concrete. The parts keep the boxes the level file gives them: the looks are children
// of an obstacle (sized against its scale) and never carry colliders.
#include <string>

#include "platform/engine/Material.h"
#include "platform/engine/Scene.h"
#include "scenes/city/ParkedCars.h"

namespace Ravelo::Scenes {

// The marker over a bay, a child of the bay's object.
inline constexpr const char* BayMarkerName = "BayMarker";

class LevelLooks {
public:
    explicit LevelLooks(const Menu::CarCatalogue& cars);

    // White lines round the bay's edges and its number in the middle, on the bay's object
    // (unscaled, at the bay's pose on the ground). The number is large, to read from the chase
    // and top cameras, and upright for the driver as they park: its top points along the bay
    // the way the car faces then (`facing`, in the bay's frame, x across and y along it).
    void PaintBay(Engine::Scene& scene, Engine::SceneObject& bay, Engine::Vec2 size, int number,
                  Engine::Vec2 facing);
    // A glowing beam over the bay that rises above the roofs, and a dark-rimmed diamond at its
    // foot, so the bay can be found from anywhere in the level (no collider: the car drives under it).
    void MarkBay(Engine::Scene& scene, Engine::SceneObject& bay);
    // The look of an obstacle of the given kind on its object (scaled to its box, centred on it).
    void Dress(Engine::Scene& scene, Engine::SceneObject& obstacle, const std::string& kind, std::size_t pick);

private:
    Engine::MaterialPtr _paint, _wall, _cone, _coneBand, _marker, _markerRim;
    ParkedCars _cars;
};

}  // namespace Ravelo::Scenes
