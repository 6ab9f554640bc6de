#pragma once
// The city as data (assets/city.json; the variable PARKING_CITY names another file, for tests).
// The file describes the district by rules rather than by boxes: the street lines, what stands
// in each block between them, the spacing of the rows of props along the pavements, the
// waterfront, and the named places where career levels are played. CityWorld expands it. The
// same file carries free drive's coins, pickups, markers, props and round (FreeDriveData); the
// file is read once, into one CityData.
//
//   "coins":   [{"index": 0, "position": [x, z], "height": 0}]        index: the coin's MoneyIndex
//   "pickups": [{"position": [x, z], "height": 0, "turn": 90, "sound": "chime", "effect": [r, g, b]}]
//   "markers": [{"position": [x, z], "height": 4}]
//   "props":   [{"kind": "cone", "position": [x, z], "heading": 0, "height": 0}]  a kind of props.json
//   "drive":   [{"position": [x, z], "speed": 9}]                     a closed round, driven forwards
//
// Positions are metres on the ground (x right, z forward), headings degrees about the up axis
// (0 faces +z, 90 faces +x), as in the level file.
#include <optional>
#include <string>
#include <vector>

#include "content/Props.h"
#include "platform/engine/Math.h"
#include "platform/kit/LevelSet.h"

namespace Ravelo::Scenes {

struct CityRect {
    Engine::Vec2 min{0}, max{0};
    bool Contains(Engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Engine::Vec2 Size() const { return max - min; }
    Engine::Vec2 Center() const { return (min + max) * 0.5f; }
};

enum class BlockKind {
    Buildings,  // a raised block of pavement with rows of buildings round a courtyard
    CarPark,    // an open car park: rows of painted bays, some taken
    Park,       // grass, trees on a grid, benches along a cross of paths
    Yard,       // asphalt behind a ring of pavement, buildings on the sides named
    Deck,       // a car park with a deck on pillars and a ramp up to it
};

struct CityBlock {
    int column = 0, row = 0;  // between street lines x[column], x[column+1] and z[row], z[row+1]
    BlockKind kind = BlockKind::Buildings;
    int floorsMin = 2, floorsMax = 8;
    std::string sides = "nesw";  // yards: the sides that carry buildings (north, east, south, west)
    float gap = 0;               // yards: the width of the passage left in the south row, metres
    unsigned seed = 1;           // varies widths, heights and colours
};

// The deck of a "deck" block, seen from above in world metres: its floor on pillars at the north
// of the lot, and the ramp that climbs to it from the south (its foot at ramp.min.y, the deck's
// edge at ramp.max.y).
struct DeckShape {
    static constexpr float Height = 3.2f, Thickness = 0.4f, RampRun = 26, RampWidth = 7;
    CityRect floor, ramp;
};

// Where a level is played: the level's own ground frame is put at this pose. Nothing of the city
// that could stand in the way (parked cars, props, painted bays) is built inside the clear area.
struct CityPlace {
    std::string name;
    Kit::GroundPose pose;
    CityRect clear;  // in the place's own frame
};

struct CoinData {
    int index = 0;
    Engine::Vec2 position{0};
    float height = 0;
};

struct PickupData {
    Engine::Vec2 position{0};
    float height = 0;
    float turn = 0;     // degrees per second about the up axis; 0 stands still
    std::string sound;  // a named pickup sound ("chime", "bell"); empty: none
    bool effect = true;
    Engine::Color effectColor{1, 0.85f, 0.3f, 1};
};

struct MarkerData {
    Engine::Vec2 position{0};
    float height = 4;
};

// Free drive's content, each item inside the world's edges; the props stand in both modes, none
// where a career level is played.
struct FreeDriveData {
    std::string file;
    std::vector<CoinData> coins;
    std::vector<PickupData> pickups;
    std::vector<MarkerData> markers;
    std::vector<Game::PropData> props;
    std::vector<Kit::Waypoint> drive;
};

// What the file may hold at most, and the least spacing of the rows along the pavements: the
// built city stays within CityBounds::MaxObjects scene objects whatever the file says.
struct CityBounds {
    static constexpr float MaxWorld = 5000;  // metres, each way
    static constexpr int MaxStreets = 40;    // lines each way
    static constexpr int MaxPlaces = 100;
    static constexpr int MaxCoins = 1000;
    static constexpr int MaxPickups = 200;
    static constexpr int MaxMarkers = 200;
    static constexpr int MaxProps = 2000;
    static constexpr int MaxDrive = 1000;
    static constexpr float LeastSpacing = 5;      // metres between lamps, trees, benches or parked cars
    static constexpr float LeastPropGap = 0.3f;   // metres between two props' centres
    // The city's share of the play scene's 50,000 objects; the career's levels have the rest
    // (LevelBounds::MaxObjects).
    static constexpr int MaxObjects = 40000;
};

struct CityData {
    std::string file;
    CityRect world;            // the edges: walls, fences and the water hold the car inside
    Kit::GroundPose spawn;     // free drive
    std::vector<float> streetsX, streetsZ;  // centre lines of the streets along z and along x
    float road = 14;           // kerb to kerb
    float pavement = 4;
    float lampSpacing = 30, treeSpacing = 30, benchSpacing = 60, parkedCarSpacing = 14;
    int edgeFloorsMin = 2, edgeFloorsMax = 6;  // the rows of buildings between the outer streets and the walls
    float quay = 0;            // the waterfront: water south of this z
    float waterLevel = 0;
    // The streets (their x) that run on across the promenade to the water: the railing is open
    // there, a road's width, and a car can drive in.
    std::vector<float> waterOpenings;
    std::vector<CityBlock> blocks;
    std::vector<CityPlace> places;
    FreeDriveData freeDrive;

    const CityPlace* Place(const std::string& name) const;
    // Kerb to kerb: the ground between two street lines.
    CityRect BlockRect(int column, int row) const;
    // Whether a point of the world lies in the clear area of some place.
    bool InClearArea(Engine::Vec2 p) const;
    // The deck of a block of kind deck, and every deck of the city.
    DeckShape DeckOf(const CityBlock& block) const;
    std::vector<DeckShape> Decks() const;
};

// Reads the city; throws std::runtime_error naming the file, the object and what is wrong:
// malformed JSON, a bad field, an object outside the world's edges, a prop kind the table lacks,
// two coins of one index, more of a thing than CityBounds allows or rows so close that the city
// would pass its budget of objects.
CityData ParseCity(const std::string& text, const std::string& file, const Game::PropTable& props);

// The pickup sounds by name.
bool IsPickupSound(const std::string& name);
// The props of a career level, as the city's props are built.
std::vector<Game::PropData> LevelProps(const Kit::LevelData& level);

inline constexpr const char* CityVariable = "PARKING_CITY";

// A level's place in the world: its pose, or the world's origin for a level without a place.
Kit::GroundPose PlaceOf(const CityData& city, const Kit::LevelData& level);

// The deck whose ramp's foot lies nearest a level's spawn, within RampReach metres (the ramp a
// level's "narrowRamp" narrows); none when there is no such deck.
inline constexpr float RampReach = 40;
std::optional<DeckShape> RampNear(const CityData& city, const Kit::LevelData& level);

}  // namespace Ravelo::Scenes
