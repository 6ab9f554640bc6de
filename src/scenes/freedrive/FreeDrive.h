#pragma once
// Free drive's half of the play scene, built from the city file's free-drive lists
// (FreeDriveData in content/City.h): under one object, shown only in free drive, the coins, the pickup points,
// the markers, the car recovery, the flip and the HUD (coin icon and counter, clock, flip button
// and the small map). The props stand in the city for both modes, outside that object.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/CarRecovery.h"
#include "content/City.h"

namespace Ravelo::Scenes {

// Free-drive object names that scripts and tests look up.
namespace Objects {
inline constexpr const char* FreeDriveHud = "FreeDriveHud";
inline constexpr const char* CoinIcon = "CoinIconAnim";
inline constexpr const char* CoinCounter = "CoinCounter";
inline constexpr const char* FreeDriveClock = "FreeDriveClock";
inline constexpr const char* FlipButton = "FlipButton";
inline constexpr const char* CityMap = "CityMap";
inline constexpr const char* MapCar = "MapCar";
inline constexpr const char* CoinPrefix = "Coin";        // + MoneyIndex
inline constexpr const char* MapCoinPrefix = "MapCoin";  // + MoneyIndex
inline constexpr const char* Pickups = "Pickups";
inline constexpr const char* Markers = "Markers";
inline constexpr const char* Props = "Props";
inline constexpr const char* CarRecovery = "CarRecovery";
inline constexpr const char* FreeDriveRoute = "FreeDriveRoute";
inline constexpr const char* DeathZoneResponse = "DeathZoneResponse";
}  // namespace Objects

// What the small map shows: the area and the streets, rectangles of the ground (x, z).
struct MapLayout {
    Engine::Vec2 worldMin{-200}, worldMax{200};
    std::vector<std::pair<Engine::Vec2, Engine::Vec2>> streets;  // least and most corner
};

struct FreeDriveParts {
    Engine::SceneObject* root = nullptr;  // the objects of the mode
    Kit::CarRecovery* recovery = nullptr;
    Engine::SceneObject* hud = nullptr;   // the coins, the clock, the flip button and the map
};

// Builds free drive's objects in the city (the FreeDrive object and its children), the props
// (Props) and the death zones with what answers them, for both modes.
FreeDriveParts BuildFreeDrive(Engine::Scene& scene, const CityData& city, const Game::PropTable& props);

// The small map's layout for a city: its world and its streets.
MapLayout MapOf(const CityData& city);

// Where free drive puts a car back for the place it last stood: that place when it lies on a
// street, else the nearest point of the streets (rectangles as the map's), a little inside.
Engine::Vec3 OnTheRoad(const std::vector<std::pair<Engine::Vec2, Engine::Vec2>>& streets, Engine::Vec3 place);

// The free-drive HUD under root: coin icon and counter over the city's coins, the clock, the
// flip button and the small map with a dot for each of the coins' objects, one per coin of data
// (FreeDriveHud.cpp).
Engine::SceneObject& BuildFreeDriveHud(Engine::Scene& scene, Engine::SceneObject& root, const FreeDriveData& data,
                                       const std::vector<Engine::SceneObject*>& coins, const MapLayout& map);

}  // namespace Ravelo::Scenes
