#pragma once
// The car catalogue as data (assets/cars.json): what the garage shows and sells and what the
// play scene drives. A car is known by its "id"; its saved keys ("BoughtCar" + slot,
// "CarColor" + slot, ...) by its "slot", so that inserting or reordering cars moves no save.
// The offer and special cars are the ones that say so ("role"); without one, the second-to-last
// and the last car take those roles, as the catalogue always had them.
#include <string>
#include <vector>

#include "bodies/BodyStyle.h"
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
    std::string id;
    int slot = 0;  // the index of its saved keys
    std::string name;
    int price = 0;  // dollars
    Engine::Color body, glass, neon;
    CarStats stats;
    Kit::CarSettings settings;  // settings.size is the car's size
    // The body style it is drawn in: "style" names one of assets/bodies.json (empty: the style at
    // the car's place in that file, as the cars were first drawn); the content resolves it.
    std::string styleName;
    Bodies::BodyStyle style;
};

struct CarCatalogue {
    std::vector<CarEntry> cars;  // in the garage's order
    // The paint palette: colour id i is paint[i]; the kit restores ids 0..7.
    std::vector<Engine::Color> paint;
    int offer = 0;    // the index in cars of the offer car
    int special = 0;  // and of the special car

    static constexpr std::size_t PaintColors = 8;
    static constexpr int MaxCars = 64;
    static constexpr int MaxSlot = 999;

    // The car's index in cars, or -1.
    int IndexOf(const std::string& id) const;
    // The save slots in index order.
    std::vector<int> Slots() const;
};

// Reads a catalogue from its text; throws std::runtime_error "FILE, car 3 (Pickup): ..." for a
// missing or mistyped field, a repeated id or slot, two cars of one role, fewer than two cars or
// more than MaxCars.
CarCatalogue ParseCarCatalogue(const std::string& text, const std::string& file);
CarCatalogue LoadCarCatalogue(const std::string& path);

// assets/cars.json, or the file the environment variable names.
inline constexpr const char* CatalogueVariable = "PARKING_CARS";

}  // namespace Ravelo::Menu
