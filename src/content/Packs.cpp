/*
 * Loads level packs so that a bad file becomes a line of text in its own pack and does not stop
 * the others. LoadPlayerPacks lists a folder and screens the names, LoadPack checks and reads one
 * file, and ParsePack parses it with ParseLevels and then puts each level to RoomFault. A pack
 * refused at any of these steps comes back with its problem set and its levels empty.
 */
#include "content/Packs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/Levels.h"
#include "platform/engine/PreferenceStore.h"

namespace Ravelo::Game {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxNameLength = 40;

// A player's pack takes its id from the file name less the last extension, so "my.pack.json" gives
// "my.pack" and is refused for the dot.
bool IsId(const std::string& s) {
    return !s.empty() && s.size() <= 32 &&
           s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
}

std::string LevelCalled(const Kit::LevelData& l, std::size_t index) {
    return "level " + std::to_string(index + 1) + (l.name.empty() ? "" : " (" + l.name + ")");
}

constexpr float Pi = 3.14159265358979f;

// The corners of a box of (width, length) turned by `heading` degrees about `at`.
std::vector<Engine::Vec2> Corners(Engine::Vec2 at, float width, float length, float heading) {
    const float h = heading * Pi / 180;
    // f reaches from the centre to the front edge and r to the right-hand one. Heading 0 gives f =
    // (0, length/2) and r = (width/2, 0); heading 90 gives f = (length/2, 0) and r = (0,
    // -width/2).
    const Engine::Vec2 f{std::sin(h) * length / 2, std::cos(h) * length / 2}, r{std::cos(h) * width / 2, -std::sin(h) * width / 2};
    return {at + f + r, at + f - r, at - f + r, at - f - r};
}

// The name the pack gives itself, else its file's, cut to what a tile shows.
std::string PackName(const std::string& text, const std::string& file) {
    std::string name;
    // With exceptions turned off, malformed text gives a value that is no object, so the file's
    // name is used and even a broken pack has a title. ParseLevels reports the fault itself.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object() && root.contains("name") && root["name"].is_string()) name = root["name"].get<std::string>();
    if (name.empty()) {
        name = fs::path(file).stem().string();
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    // One line on a tile: control characters (a newline typed into the name) show as spaces.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return name.size() > MaxNameLength ? name.substr(0, MaxNameLength) : name;
}

// A reason is shown on one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// Stops at the first fault, in the order place, spawn point, bay, obstacles, props. The place
// comes first because the later tests need its clear area.
std::string RoomFault(const Kit::LevelData& level, const Scenes::CityData& city) {
    if (level.place.empty()) return "names no place of the city (\"place\")";
    const Scenes::CityPlace* place = city.Place(level.place);
    if (!place) return "\"place\" \"" + level.place + "\" is not a place of the city";
    auto outside = [&](const std::vector<Engine::Vec2>& points) {
        return std::any_of(points.begin(), points.end(), [&](Engine::Vec2 p) { return !place->clear.Contains(p); });
    };
    const std::string room = "the city has no room for it: ";
    const std::string at = " leaves the clear ground of \"" + level.place + "\"";
    if (outside({level.spawn.position})) return room + "the spawn point" + at;
    if (outside(Corners(level.bay.position, level.baySize.x, level.baySize.y, level.bay.heading))) return room + "the bay" + at;
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        const Kit::ObstacleData& o = level.obstacles[i];
        // An obstacle's size has its height in y, so its footprint is x by z, whereas the bay's
        // flat size is x by y. Props are tested by their position alone.
        if (outside(Corners(o.position, o.size.x, o.size.z, o.heading)))
            return room + "obstacle " + std::to_string(i + 1) + " (" + o.kind + ")" + at;
    }
    for (std::size_t i = 0; i < level.props.size(); ++i)
        if (outside({level.props[i].position})) return room + "prop " + std::to_string(i + 1) + at;
    return {};
}

LevelPack ParsePack(const std::string& text, const std::string& file, const std::string& id, const PropTable& props,
                    const Scenes::CityData& city) {
    LevelPack pack;
    pack.id = id;
    pack.file = file;
    // Set before the levels are parsed, so a pack refused below still has a name to show.
    pack.name = PackName(text, file);
    try {
        pack.levels = ParseLevels(text, file, props);
    } catch (const std::exception& e) {
        pack.problem = OneLine(e.what());
        pack.levels.clear();
        return pack;
    }
    // One level without room refuses the whole pack; the levels before it are dropped as well.
    for (std::size_t i = 0; i < pack.levels.size(); ++i)
        if (const std::string fault = RoomFault(pack.levels[i], city); !fault.empty()) {
            pack.problem = file + ": " + LevelCalled(pack.levels[i], i) + ": " + fault;
            pack.levels.clear();
            break;
        }
    return pack;
}

LevelPack LoadPack(const std::string& path, const std::string& id, const PropTable& props, const Scenes::CityData& city) {
    // The text has not been read at this point, so the name can only come from the path.
    auto refused = [&](const std::string& why) {
        LevelPack pack;
        pack.id = id;
        pack.file = path;
        pack.name = fs::path(path).stem().string();
        pack.problem = path + ": " + why;
        return pack;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return refused("not a file");
    const auto size = fs::file_size(path, ec);
    if (ec) return refused("cannot be read");
    // Checked before reading, so an oversized file is never brought into memory. Exactly 1,048,576
    // bytes is still accepted.
    if (size > static_cast<std::uintmax_t>(PackBounds::MaxFileBytes))
        return refused("is " + std::to_string(size) + " bytes, more than a pack may be (" +
                       std::to_string(PackBounds::MaxFileBytes) + ")");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open shows here too. An empty file sets the fail bit on text and not on in, so it
    // goes on to ParsePack.
    if (!in) return refused("cannot be read");
    return ParsePack(text.str(), path, id, props, city);
}

std::string PlayerPacksFolder() {
    try {
        return (fs::path(Engine::PreferenceStore::UserFolder()) / "packs").string();
    } catch (const std::runtime_error&) {
        // LoadPlayerPacks takes the empty path to mean no packs.
        return {};
    }
}

std::vector<LevelPack> LoadPlayerPacks(const std::string& folder, const PropTable& props, const Scenes::CityData& city) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return {};
    // The extension must match exactly, so "x.JSON" is passed over. An error part-way ends the
    // listing but keeps the files already found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting keeps the list steady and decides which files fall
    // within the limit.
    std::sort(files.begin(), files.end());
    std::vector<LevelPack> packs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = files[i].string(), id = files[i].stem().string();
        LevelPack pack;
        // i counts every file, so one refused for its name still uses up one of the 40 places.
        if (i >= static_cast<std::size_t>(PackBounds::MaxPlayerPacks)) {
            // The values follow LevelPack's field order: id, name, file, levels, problem.
            // Reordering the struct's fields would mix up the strings here without a compile
            // error.
            pack = {id, id, path, {}, path + ": past the first " + std::to_string(PackBounds::MaxPlayerPacks) + " packs; not read"};
        } else if (!IsId(id)) {
            pack = {id, id, path, {}, path + ": the file's name must be 1 to 32 letters, digits, '-' or '_' before .json"};
        } else if (id == ShippedPackId || id == DailyPackId) {
            pack = {id, id, path, {}, path + ": \"" + id + "\" is the game's own pack; rename the file"};
        } else {
            pack = LoadPack(path, id, props, city);
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

}  // namespace Ravelo::Game
