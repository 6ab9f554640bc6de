/*
 * Turns the city file's JSON into free drive's lists and stops on bad data. ParseFreeDrive hands
 * each list to Each, which names the item in a Where and calls that list's reader; the small
 * readers take the same Where, so a failure deep in a field still tells the file and the item.
 * Checks that need only one list happen while parsing. CheckFreeDrive adds those that need the
 * city or the career levels, working on the single copy GameFreeDrive keeps.
 */
#include "scenes/modes/FreeDriveData.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/engine/AssetFile.h"
#include "scenes/modes/CareerLevels.h"
#include "scenes/city/CityLoader.h"

namespace Ravelo::Scenes {

namespace {

using nlohmann::json;

using Where = Engine::AssetPlace;

// No figure of free drive (metres, degrees, an index) lies beyond this: one that does is a
// typing slip, refused before it reaches a float.
constexpr double MaxFigure = 100000;
constexpr Engine::AssetSpan Figure{-MaxFigure, MaxFigure, "from -100000 to 100000",
                                   "must hold numbers from -100000 to 100000"};

// Only for a value already known to be a number: get<double>() throws the JSON library's own error
// on a string, without the item's name.
bool Sensible(const json& n) {
    const double d = n.get<double>();
    return std::isfinite(d) && d >= -MaxFigure && d <= MaxFigure;
}

float Number(const Where& w, const json& j, const char* key, float fallback) {
    return Engine::AssetNumber(w, j, key, Figure, fallback);
}

Engine::Vec2 Point(const Where& w, const json& j) {
    const auto p = Engine::AssetNumbers<2>(w, j, "position", Figure);
    return {p[0], p[1]};
}

std::string Text(const Where& w, const json& j, const char* key, const std::string& fallback) {
    return Engine::AssetText(w, j, key, fallback);
}

// Calls read on each object of the list under key, with the place it is named by in messages.
template <class F>
void Each(const std::string& file, const json& root, const char* key, const char* noun, F read) {
    // Counts from 0 in file order, so "coin 0" is the first coin. The place is built before the
    // object check, so that even a bare number in the list is reported by its item.
    int i = 0;
    for (const json& j : Engine::AssetList(Where(file), root, key)) {
        const Where w{file, std::string(noun) + " " + std::to_string(i++), {}};
        if (!j.is_object()) w.Fail("is not an object");
        read(w, j);
    }
}

// Shared by the city file's props and the career levels' props, which go through the same
// PropKindNamed; a new kind changes both this text and that function.
constexpr const char* PropKinds = "\"kind\" is not one of cone, barrier, bin, box";

// The local kind has no value until PropKindNamed returns true, so it may be used only past the
// check.
PropKind Kind(const Where& w, const json& j) {
    PropKind kind;
    if (!PropKindNamed(Text(w, j, "kind", ""), kind)) w.Fail(PropKinds);
    return kind;
}

}  // namespace

// Matches the exact lower-case name: "Cone" is refused. On false, kind is left as it was.
bool PropKindNamed(const std::string& k, PropKind& kind) {
    if (k == "cone") kind = PropKind::Cone;
    else if (k == "barrier") kind = PropKind::Barrier;
    else if (k == "bin") kind = PropKind::Bin;
    else if (k == "box") kind = PropKind::Box;
    else return false;
    return true;
}

std::vector<PropData> LevelProps(const Kit::LevelData& level) {
    std::vector<PropData> out;
    for (const Kit::PropPlace& p : level.props) {
        PropData d;
        // An unknown kind is skipped here without a word, so the result can be shorter than
        // level.props; CheckFreeDrive is what reports it. A level's prop gets height 0.
        if (PropKindNamed(p.kind, d.kind)) out.push_back({d.kind, p.position, p.heading, 0});
    }
    return out;
}

// ParseFreeDrive's message lists the same two names, so a new sound is added in both places.
bool IsPickupSound(const std::string& name) { return name == "chime" || name == "bell"; }

FreeDriveData ParseFreeDrive(const std::string& text, const std::string& file) {
    const json root = Engine::ParseAssetObject(text, Where(file));
    FreeDriveData d;
    d.file = file;

    std::map<int, int> byIndex;  // MoneyIndex -> the coin's place in the list
    Each(file, root, "coins", "coin", [&](const Where& w, const json& j) {
        CoinData c;
        // contains() goes first, since [] on a const object needs the key to exist. A figure
        // written 1.0 is refused too: the library holds it as a float, not an integer.
        if (!j.contains("index") || !j["index"].is_number_integer()) w.Fail("no whole \"index\" (its MoneyIndex)");
        // Compared as a double before the cast: 5000000000 is a whole number in JSON but does not
        // fit an int, and is refused by the range.
        const double index = j["index"].get<double>();
        if (index < 0 || index > MaxFigure) w.Fail("\"index\" must be from 0 to 100000");
        c.index = static_cast<int>(index);
        c.position = Point(w, j);
        c.height = Number(w, j, "height", 0);
        // The place the coin is about to take, which is also its number in messages, as each coin
        // before it was added or stopped the parse.
        const int at = static_cast<int>(d.coins.size());
        // emplace leaves an existing entry alone, so it->second is the earlier holder: with
        // indexes 3, 5, 3 the third coin is told that index 3 is already coin 0's.
        if (auto [it, added] = byIndex.emplace(c.index, at); !added)
            w.Fail("index " + std::to_string(c.index) + " is already coin " + std::to_string(it->second) +
                   "'s: one pickup would remove both for good");
        d.coins.push_back(c);
    });
    Each(file, root, "pickups", "pickup", [&](const Where& w, const json& j) {
        PickupData p;
        p.position = Point(w, j);
        p.height = Number(w, j, "height", 0);
        p.turn = Number(w, j, "turn", 0);
        p.sound = Text(w, j, "sound", "");
        if (!p.sound.empty() && !IsPickupSound(p.sound)) w.Fail("\"sound\" is not one of chime, bell");
        // Without the key the defaults of PickupData stand: an effect in its default colour. A
        // boolean only switches it, while a colour leaves it on and sets the alpha to 1.
        if (j.contains("effect")) {
            const json& e = j["effect"];
            if (e.is_boolean()) {
                p.effect = e.get<bool>();
            } else if (e.is_array() && e.size() == 3 && e[0].is_number() && e[1].is_number() && e[2].is_number() &&
                       Sensible(e[0]) && Sensible(e[1]) && Sensible(e[2])) {
                p.effectColor = {static_cast<float>(e[0].get<double>()), static_cast<float>(e[1].get<double>()),
                                 static_cast<float>(e[2].get<double>()), 1};
            } else {
                w.Fail("\"effect\" is not false or a colour [r, g, b]");
            }
        }
        d.pickups.push_back(p);
    });
    Each(file, root, "markers", "marker", [&](const Where& w, const json& j) {
        d.markers.push_back({Point(w, j), Number(w, j, "height", 4)});
    });
    Each(file, root, "props", "prop", [&](const Where& w, const json& j) {
        // In the order of PropData's fields; heading and height are both floats, so swapping them
        // would still compile.
        d.props.push_back({Kind(w, j), Point(w, j), Number(w, j, "heading", 0), Number(w, j, "height", 0)});
    });
    Each(file, root, "drive", "drive point", [&](const Where& w, const json& j) {
        Kit::Waypoint p;
        p.position = Point(w, j);
        p.speed = Number(w, j, "speed", 8);
        // Figure lets negative numbers through, so zero and below are stopped here.
        if (p.speed <= 0) w.Fail("\"speed\" must be more than 0");
        d.drive.push_back(p);
    });
    return d;
}

FreeDriveData LoadFreeDrive(const std::string& path) { return ParseFreeDrive(Engine::ReadAssetFile(path), path); }

const FreeDriveData& GameFreeDrive() {
    static std::unique_ptr<FreeDriveData> loaded;
    // If loading throws, loaded stays null and the next call tries again. Once set it is never
    // replaced, so the returned reference holds for the run.
    if (!loaded) loaded = std::make_unique<FreeDriveData>(LoadFreeDrive(CityPath()));
    return *loaded;
}

void CheckFreeDrive() {
    const auto& levels = CareerLevelList();
    // Levels are numbered from 1 in the message but props from 0: the third prop of the first
    // level is "level 1, prop 2", with the level's name in brackets if it has one.
    for (std::size_t n = 0; n < levels.size(); ++n)
        for (std::size_t i = 0; i < levels[n].props.size(); ++i) {
            PropKind kind;
            if (!PropKindNamed(levels[n].props[i].kind, kind))
                Where{CareerLevelsPath(), "level " + std::to_string(n + 1) +
                                              (levels[n].name.empty() ? "" : " (" + levels[n].name + ")") + ", prop " +
                                              std::to_string(i)}
                    .Fail(PropKinds);
        }
    const FreeDriveData& d = GameFreeDrive();
    const CityData& city = GameCity();
    // The props stand in both modes: none may stand where a career level is played.
    for (std::size_t i = 0; i < d.props.size(); ++i)
        if (city.InClearArea(d.props[i].position))
            Where{d.file, "prop " + std::to_string(i)}.Fail("stands where a career level is played");
    // The noun ends with a space because the number is joined straight on, unlike the nouns given
    // to Each.
    auto inside = [&](const char* noun, std::size_t i, Engine::Vec2 p) {
        if (!city.world.Contains(p)) Where{d.file, noun + std::to_string(i)}.Fail("position is outside the world's edges");
    };
    for (std::size_t i = 0; i < d.pickups.size(); ++i) inside("pickup ", i, d.pickups[i].position);
    for (std::size_t i = 0; i < d.markers.size(); ++i) inside("marker ", i, d.markers[i].position);
    for (std::size_t i = 0; i < d.drive.size(); ++i) inside("drive point ", i, d.drive[i].position);
}

}  // namespace Ravelo::Scenes
