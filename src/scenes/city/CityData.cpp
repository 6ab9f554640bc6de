// The city's queries, and the city the game reads once per run.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/engine/AppSettings.h"
#include "scenes/city/CityLoader.h"

namespace Ravelo::Scenes {

using Engine::Vec2;

// Names match exactly and the first match wins. The pointer looks into `places`, so it holds only
// while that vector is unchanged.
const CityPlace* CityData::Place(const std::string& name) const {
    for (const auto& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

// The rectangle runs from road edge to road edge, pavement included: with a 10 m road and streets
// at 0 and 100 it spans 5 to 95. Both indices need a street after them, which is not checked here.
CityRect CityData::BlockRect(int column, int row) const {
    const float h = road / 2;
    return {{streetsX[column] + h, streetsZ[row] + h}, {streetsX[column + 1] - h, streetsZ[row + 1] - h}};
}

bool CityData::InClearArea(Vec2 p) const {
    for (const auto& place : places) {
        const float r = glm::radians(place.pose.heading);
        // At heading 90 a point 10 m towards +x becomes local (0, 10), straight ahead.
        const Vec2 d = p - place.pose.position;
        // Into the place's own frame: the inverse of its heading.
        const Vec2 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
        if (place.clear.Contains(local)) return true;
    }
    return false;
}

std::string CityPath() {
    if (const char* p = std::getenv(CityVariable); p && *p) return p;
    return Engine::Application().dataFolder + "/city.json";
}

// If loading throws, `loaded` stays null and the next call tries again.
const CityData& GameCity() {
    static std::unique_ptr<CityData> loaded;
    if (!loaded) loaded = std::make_unique<CityData>(LoadCity(CityPath()));
    return *loaded;
}

void CheckCity(const std::vector<Kit::LevelData>& levels, const std::string& levelsFile) {
    const CityData& city = GameCity();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        if (l.place.empty() || city.Place(l.place)) continue;
        throw std::runtime_error(levelsFile + ", level " + std::to_string(i + 1) +
                                 (l.name.empty() ? "" : " (" + l.name + ")") + ": place \"" + l.place +
                                 "\" is not a place of " + city.file);
    }
}

// An empty name and an unknown one both give the default pose; CheckCity is what refuses unknown
// names.
Kit::GroundPose PlaceOf(const CityData& city, const Kit::LevelData& level) {
    const CityPlace* p = level.place.empty() ? nullptr : city.Place(level.place);
    return p ? p->pose : Kit::GroundPose{};
}

}  // namespace Ravelo::Scenes
