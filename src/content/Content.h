#pragma once
// The game's content: every data file read once at start-up into typed parts, and the checks
// that span files (a level's place in the city, a level's car) made in one place. The one
// Content is built before any scene and handed to the scenes' builders; nothing else reads the
// files.
//
//   cars.json    the car catalogue (Cars.h)       levels.json  the career (Levels.h)
//   city.json    the city and free drive (City.h) garage.json  the showroom (Showroom.h)
//   props.json   the kinds of prop (Props.h)     bodies.json  the cars' body styles (bodies/)
//
// Each file is assets/NAME, or the file its environment variable names (PARKING_CARS,
// PARKING_LEVELS, PARKING_CITY, PARKING_GARAGE, PARKING_PROPS, PARKING_BODIES). The ad settings (assets/ads.json)
// are read by the advert SDK itself, with the same field readers.
#include <string>
#include <vector>

#include "bodies/BodyStyle.h"
#include "content/Cars.h"
#include "content/City.h"
#include "content/Levels.h"
#include "content/Props.h"
#include "content/Showroom.h"

namespace Ravelo {

struct ContentFiles {
    std::string cars, levels, city, garage, props, bodies;

    // The game's files: assets/ in the data folder, each unless its variable names another.
    static ContentFiles FromEnvironment();
};

struct Content {
    ContentFiles files;
    Menu::CarCatalogue cars;
    std::vector<Kit::LevelData> levels;  // the career, in order: its length is the file's
    Scenes::CityData city;
    Scenes::Showroom showroom;
    Game::PropTable props;
    std::vector<Bodies::BodyStyle> bodies;

    int LevelCount() const { return static_cast<int>(levels.size()); }
};

// Reads and checks every file; throws std::runtime_error, one line naming the file, the object
// and the field at fault.
Content LoadContent(const ContentFiles& files);
// The same from the files' texts (tests); names are what messages call the files.
struct ContentTexts {
    std::string cars, levels, city, garage, props, bodies;
};

inline constexpr const char* BodiesVariable = "PARKING_BODIES";
Content ParseContent(const ContentTexts& texts, const ContentFiles& names);

}  // namespace Ravelo
