#pragma once
// The car catalogue as data (assets/cars.json): what the garage shows and sells and what the
// play scene drives. Car i of the catalogue is car i everywhere.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kit/CarSettings.h"

namespace Ravelo::Menu {

// The figures of a car's stats panel, 0..10 each.
struct CarStats {
    int speed = 0;
    int handling = 0;
    int braking = 0;
};

struct CarEntry {
    std::string name;
    int price = 0;  // dollars
    Engine::Color body, glass, neon;
    CarStats stats;
    Kit::CarSettings settings;  // settings.size is the car's size
};

struct CarCatalogue {
    // The last two are the offer car and the special car.
    std::vector<CarEntry> cars;
    // The paint palette: colour id i is paint[i]; the kit restores ids 0..7.
    std::vector<Engine::Color> paint;

    static constexpr std::size_t PaintColors = 8;
};

// Reads a catalogue file. Throws std::runtime_error "<path>: <what is wrong>" when the file is
// missing, is not JSON, or misses or mistypes a field, or holds fewer than two cars.
CarCatalogue LoadCarCatalogue(const std::string& path);

// The game's catalogue, read on the first call (which may throw as above): assets/cars.json, or
// the file the environment variable PARKING_CARS names. The game calls it once at start-up so
// that a bad file stops it before any scene.
inline constexpr const char* CatalogueVariable = "PARKING_CARS";
const CarCatalogue& GameCatalogue();
std::string GameCataloguePath();

}  // namespace Ravelo::Menu
