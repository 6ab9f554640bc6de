#pragma once
// The free-drive HUD's small map: a square of the canvas that shows an area of the city (its
// streets are images the scene lays out once), the player's car as a dot that follows it, and a
// dot for every coin not yet collected, hidden once its coin is gone.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiRect.h"

namespace Ravelo::Controls {

class CityMap : public Engine::Component {
public:
    struct CoinDot {
        Engine::Ref<Engine::SceneObject> coin;
        Engine::Ref<Engine::SceneObject> dot;
    };

    // Set by the scene.
    Engine::Vec2 worldMin{-100}, worldMax{100};  // the area shown, metres (x, z)
    Engine::Rect area{0, 0, 200, 200};           // where it is drawn, canvas units
    Engine::Ref<Engine::UiRect> carDot;
    std::vector<CoinDot> coins;

    // A point of the ground (x, z) on the canvas; +z is up on the map.
    Engine::Vec2 ToCanvas(Engine::Vec2 ground) const;
    // A rectangle of the ground, as a canvas rect.
    Engine::Rect ToCanvas(Engine::Vec2 groundMin, Engine::Vec2 groundMax) const;
    // Where the car's dot is centred for the car at a point of the ground: its canvas point,
    // held on the map's square when the car is off the area shown.
    Engine::Vec2 DotAt(Engine::Vec2 ground) const;

protected:
    void OnFrame() override;
};

}  // namespace Ravelo::Controls
