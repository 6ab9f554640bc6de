#pragma once
// Free drive's content in the city file (assets/city.json): the coins, the pickup points, the
// markers, the props and the autopilot's round of the streets. Each list is optional.
//
//   "coins":   [{"index": 0, "position": [x, z], "height": 0}]        index: the coin's MoneyIndex
//   "pickups": [{"position": [x, z], "height": 0, "turn": 90, "sound": "chime", "effect": [r, g, b]}]
//   "markers": [{"position": [x, z], "height": 4}]
//   "props":   [{"kind": "cone", "position": [x, z], "heading": 0, "height": 0}]  cone, barrier, bin, box
//   "drive":   [{"position": [x, z], "speed": 9}]                     a closed round, driven forwards
//
// Positions are metres on the ground (x right, z forward), heights metres above the ground under
// them (the deck of a car park), headings degrees (0 faces +z, 90 faces +x).
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kit/LevelSet.h"

namespace Ravelo::Scenes {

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

enum class PropKind { Cone, Barrier, Bin, Box };

struct PropData {
    PropKind kind = PropKind::Cone;
    Engine::Vec2 position{0};
    float heading = 0;
    float height = 0;
};

struct FreeDriveData {
    std::string file;
    std::vector<CoinData> coins;
    std::vector<PickupData> pickups;
    std::vector<MarkerData> markers;
    std::vector<PropData> props;
    std::vector<Kit::Waypoint> drive;
};

// Reads free drive's lists from the city file's JSON; throws std::runtime_error naming the file,
// the item and what is wrong: a bad field, an unknown prop kind or sound, and two coins with the
// same index (collecting one would remove both for good).
FreeDriveData ParseFreeDrive(const std::string& text, const std::string& file);
FreeDriveData LoadFreeDrive(const std::string& path);

// Free drive's content from the city file (CityPath()), read once per run.
const FreeDriveData& GameFreeDrive();
// Reads it at start-up, so that a bad file stops the game before any scene; a prop that stands
// where a career level is played stops it too, as does a level's prop of an unknown kind.
void CheckFreeDrive();

// A prop's kind by its name in the data files: "cone", "barrier", "bin", "box".
bool PropKindNamed(const std::string& name, PropKind& kind);
// The props of a career level, as the city's props are built.
std::vector<PropData> LevelProps(const Kit::LevelData& level);

// The pickup sounds by name.
bool IsPickupSound(const std::string& name);

}  // namespace Ravelo::Scenes
