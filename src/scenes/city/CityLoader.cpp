/*
 * Turns the city's JSON text into a CityData, or stops with a message that says which part of the
 * file is wrong. ParseCity works in a fixed order, because later parts are checked against earlier
 * ones: the world's edges first, then the streets, then the waterfront and blocks that must fit
 * those streets. Small readers fetch and range-check single values, and larger ones build a block,
 * a place or a list of items from them. Optional values keep the defaults already in CityData. The
 * code after a failed check counts on Fail not returning.
 */
#include "scenes/city/CityLoader.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/AssetFile.h"

namespace Ravelo::Scenes {

namespace {

using nlohmann::json;
using Engine::Vec2;

using Where = Engine::AssetPlace;

// No figure of a city (metres, degrees, counts) lies beyond this; one that does is a typing slip
// (a size of 1e39), refused before it reaches a float.
constexpr Engine::AssetSpan Figure{-100000, 100000, "from -100000 to 100000",
                                   "must hold numbers from -100000 to 100000"};

// Callers that pass `required` as true dereference the result without a test.
const json* Field(const Where& w, const json& j, const char* key, bool required) {
    return Engine::AssetField(w, j, key, required);
}

// When `required` is set the fallback is ignored, so a caller may pass 0 there just to fill the
// argument.
float Number(const Where& w, const json& j, const char* key, float fallback, bool required = false) {
    return required ? Engine::AssetNumber(w, j, key, Figure) : Engine::AssetNumber(w, j, key, Figure, fallback);
}

// The test comes after the fallback is applied, so a default must be above 0 as well. The rows of
// lamps, trees, benches and cars use these values as loop steps, and a step of 0 would never end.
float Positive(const Where& w, const json& j, const char* key, float fallback) {
    const float v = Number(w, j, key, fallback);
    if (v <= 0) w.Fail(Engine::AssetQuoted(key) + " must be more than 0");
    return v;
}

// A `count` of 0 is passed for lists of free length, such as the streets and the openings.
std::vector<float> Numbers(const Where& w, const json& j, const char* key, std::size_t count) {
    return Engine::AssetNumbers(w, j, key, count, Figure);
}

// The second number is a z on the ground, held in the `y` of the Vec2.
Vec2 Point(const Where& w, const json& j, const char* key) {
    const auto v = Numbers(w, j, key, 2);
    return {v[0], v[1]};
}

void Inside(const Where& w, const CityRect& world, Vec2 p, const std::string& what) {
    if (!world.Contains(p))
        w.Fail(what + " [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "] is outside the world's edges");
}

const json& List(const Where& w, const json& root, const char* key) { return Engine::AssetList(w, root, key); }

// `half` reaches from the centre line to the back of the pavement, so the street's whole width
// must fit in the world. With `half` 8 and an edge at -100, a street at -95 would reach -103 and
// is refused.
std::vector<float> StreetLines(const Where& w, const json& streets, const char* key, float lo, float hi, float half) {
    auto lines = Numbers(w, streets, key, 0);
    if (lines.size() < 2) w.Fail(Engine::AssetQuoted(key) + " needs two streets or more");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Equal neighbours fail too. BlockRect and the quay check both depend on the rising order.
        if (i && lines[i] <= lines[i - 1]) w.Fail(Engine::AssetQuoted(key) + " is not in rising order");
        if (lines[i] - half < lo || lines[i] + half > hi)
            w.Fail("the street at " + std::to_string(lines[i]) + " is outside the world's edges");
    }
    return lines;
}

BlockKind Kind(const Where& w, const json& j) {
    const json* f = Field(w, j, "kind", true);
    // A kind that is not a string matches none of the names below, so it ends in the same failure
    // as an unknown word.
    const std::string k = f->is_string() ? f->get<std::string>() : "";
    if (k == "buildings") return BlockKind::Buildings;
    if (k == "carpark") return BlockKind::CarPark;
    if (k == "park") return BlockKind::Park;
    if (k == "yard") return BlockKind::Yard;
    if (k == "deck") return BlockKind::Deck;
    w.Fail("\"kind\" is not one of buildings, carpark, park, yard, deck");
}

void Floors(const Where& w, const json& j, const char* key, int& lo, int& hi) {
    // Without the key, `lo` and `hi` keep the caller's defaults.
    if (!j.contains(key)) return;
    const auto v = Numbers(w, j, key, 2);
    // Fractions are dropped before the range test: [1.9, 3.2] becomes 1 to 3, while [0.9, 3]
    // becomes 0 to 3 and is refused.
    lo = static_cast<int>(v[0]);
    hi = static_cast<int>(v[1]);
    if (lo < 1 || hi < lo) w.Fail(Engine::AssetQuoted(key) + " must be [least, most] floors, at least 1");
}

CityBlock Block(const Where& w, const json& j, const CityData& c, std::set<std::pair<int, int>>& taken) {
    if (!j.is_object()) w.Fail("is not an object");
    CityBlock b;
    const auto cell = Numbers(w, j, "cell", 2);
    b.column = static_cast<int>(cell[0]);
    b.row = static_cast<int>(cell[1]);
    // A cell lies between two neighbouring streets, so four streets give columns 0 to 2. BlockRect
    // reads the entry at `column + 1` and relies on this check.
    if (b.column < 0 || b.row < 0 || b.column + 1 >= static_cast<int>(c.streetsX.size()) ||
        b.row + 1 >= static_cast<int>(c.streetsZ.size()))
        w.Fail("\"cell\" [" + std::to_string(b.column) + ", " + std::to_string(b.row) +
               "] is outside the street grid, outside the world's edges");
    // `insert` reports false when the pair is already in the set, which ParseCity shares between
    // all the blocks.
    if (!taken.insert({b.column, b.row}).second) w.Fail("a second block in the same cell");
    b.kind = Kind(w, j);
    Floors(w, j, "floors", b.floorsMin, b.floorsMax);
    if (j.contains("sides")) {
        // The type is tested first because `get` throws the JSON library's own error on a
        // non-string. Letters may come in any order.
        if (!j["sides"].is_string() || j["sides"].get<std::string>().find_first_not_of("nesw") != std::string::npos)
            w.Fail("\"sides\" is not a text of the letters n, e, s, w");
        b.sides = j["sides"].get<std::string>();
    }
    b.gap = Number(w, j, "gap", 0);
    if (b.gap < 0) w.Fail("\"gap\" must not be negative");
    // Figure limits the seed to 100000 either way, so a float holds a whole seed exactly and the
    // cast to int cannot overflow.
    b.seed = static_cast<unsigned>(static_cast<int>(Number(w, j, "seed", 1)));  // via int: a negative seed wraps
    return b;
}

CityPlace Place(const Where& w, const json& j, const CityData& c) {
    CityPlace p;
    // Read without a check: ParseCity has already made sure that the name is a string with text in
    // it.
    p.name = j["name"].get<std::string>();
    p.pose.position = Point(w, j, "position");
    p.pose.heading = Number(w, j, "heading", 0);
    Inside(w, c.world, p.pose.position, "position");
    const auto clear = Numbers(w, j, "clear", 4);
    p.clear = {{clear[0], clear[1]}, {clear[2], clear[3]}};
    if (p.clear.max.x <= p.clear.min.x || p.clear.max.y <= p.clear.min.y)
        w.Fail("\"clear\" must be [least x, least z, most x, most z]");
    const float r = glm::radians(p.pose.heading);
    // This turns local corners into world positions, the reverse of InClearArea, and the two must
    // keep the same sign convention. At heading 90 the corner (-5, 20) lands at (20, 5) from the
    // place. Once turned, any of the four can be the one that sticks out, so all are tested; with
    // all four inside, the whole area is.
    for (Vec2 corner : {p.clear.min, p.clear.max, Vec2{p.clear.min.x, p.clear.max.y}, Vec2{p.clear.max.x, p.clear.min.y}}) {
        const Vec2 world = p.pose.position + Vec2{corner.x * std::cos(r) + corner.y * std::sin(r),
                                                  -corner.x * std::sin(r) + corner.y * std::cos(r)};
        Inside(w, c.world, world, "the corner of \"clear\" at");
    }
    return p;
}

std::vector<CityItem> Items(const Where& w, const json& root, const char* key, const CityData& c) {
    std::vector<CityItem> out;
    int i = 0;
    for (const json& j : List(w, root, key)) {
        const Where at = w.At(std::string(key) + " " + std::to_string(i++));
        if (!j.is_object()) at.Fail("is not an object");
        CityItem item;
        // A missing kind, or one that is not a string, is left empty instead of being refused.
        item.kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "";
        item.position = Point(at, j, "position");
        Inside(at, c.world, item.position, "position");
        out.push_back(item);
    }
    return out;
}

}  // namespace

CityData ParseCity(const std::string& text, const std::string& file) {
    const Where w(file);
    const json root = Engine::ParseAssetObject(text, w);
    CityData c;
    c.file = file;

    const Where world = w.At("world");
    const json& wj = *Field(world, root, "world", true);
    if (!wj.is_object()) world.Fail("is not an object");
    c.world = {Point(world, wj, "min"), Point(world, wj, "max")};
    // This also catches `min` and `max` given the wrong way round, since the size is then
    // negative.
    if (c.world.Size().x < 100 || c.world.Size().y < 100) world.Fail("must span 100 m or more each way");

    const Where spawn = w.At("spawn");
    const json& sj = *Field(spawn, root, "spawn", true);
    if (!sj.is_object()) spawn.Fail("is not an object");
    c.spawn = {Point(spawn, sj, "position"), Number(spawn, sj, "heading", 0)};
    Inside(spawn, c.world, c.spawn.position, "position");

    const Where streets = w.At("streets");
    const json& st = *Field(streets, root, "streets", true);
    if (!st.is_object()) streets.Fail("is not an object");
    c.road = Positive(streets, st, "road", c.road);
    c.pavement = Positive(streets, st, "pavement", c.pavement);
    // From a street's centre line to the back of its pavement: a 12 m road with 4 m pavements
    // gives 10.
    const float half = c.road / 2 + c.pavement;
    c.streetsX = StreetLines(streets, st, "x", c.world.min.x, c.world.max.x, half);
    c.streetsZ = StreetLines(streets, st, "z", c.world.min.y, c.world.max.y, half);
    // Two half streets plus 20 m must fit between centre lines, so with `half` 10 they stand at
    // least 40 m apart. That leaves 20 m or more of ground inside a block's pavements.
    for (std::size_t i = 1; i < c.streetsX.size(); ++i)
        if (c.streetsX[i] - c.streetsX[i - 1] < 2 * half + 20) streets.Fail("\"x\": streets closer than a block");
    for (std::size_t i = 1; i < c.streetsZ.size(); ++i)
        if (c.streetsZ[i] - c.streetsZ[i - 1] < 2 * half + 20) streets.Fail("\"z\": streets closer than a block");

    if (root.contains("rows")) {
        const Where rows = w.At("rows");
        const json& r = root["rows"];
        if (!r.is_object()) rows.Fail("is not an object");
        c.lampSpacing = Positive(rows, r, "lamps", c.lampSpacing);
        c.treeSpacing = Positive(rows, r, "trees", c.treeSpacing);
        c.benchSpacing = Positive(rows, r, "benches", c.benchSpacing);
        c.parkedCarSpacing = Positive(rows, r, "parkedCars", c.parkedCarSpacing);
    }
    if (root.contains("edges")) {
        const Where edges = w.At("edges");
        if (!root["edges"].is_object()) edges.Fail("is not an object");
        Floors(edges, root["edges"], "floors", c.edgeFloorsMin, c.edgeFloorsMax);
    }

    const Where water = w.At("waterfront");
    const json& wf = *Field(water, root, "waterfront", true);
    if (!wf.is_object()) water.Fail("is not an object");
    c.quay = Number(water, wf, "quay", 0, true);
    c.waterLevel = Number(water, wf, "level", c.waterLevel);
    // The streets rise northwards, so the front one is the southernmost. With `half` 10 and that
    // street at z = -80, the quay must lie south of -90, clear of the pavement.
    if (c.quay <= c.world.min.y || c.quay + half >= c.streetsZ.front())
        water.Fail("\"quay\" must lie between the world's south edge and the first street");
    if (wf.contains("openings"))
        for (const float at : Numbers(water, wf, "openings", 0)) {
            // Exact comparison of floats works here because both lists are read by the same
            // function: the same number in the file gives the same float.
            if (std::find(c.streetsX.begin(), c.streetsX.end(), at) == c.streetsX.end())
                water.Fail("opening " + std::to_string(at) + " is not the x of a street");
            // BuildEdges cuts the railing at each opening, and a repeated one would produce a
            // stretch of negative length.
            if (std::find(c.waterOpenings.begin(), c.waterOpenings.end(), at) != c.waterOpenings.end())
                water.Fail("opening " + std::to_string(at) + " is there twice");
            c.waterOpenings.push_back(at);
        }

    std::set<std::pair<int, int>> taken;
    int i = 0;
    for (const json& j : List(w, root, "blocks")) c.blocks.push_back(Block(w.At("block " + std::to_string(i++)), j, c, taken));

    std::set<std::string> names;
    i = 0;
    for (const json& j : List(w, root, "places")) {
        Where at = w.At("place " + std::to_string(i++));
        // The name is checked before Place runs, because the error label, the duplicate test and
        // Place itself all read it. Until then a fault is reported by the entry's number, counted
        // from 0.
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            at.Fail("no \"name\"");
        at = w.At("place \"" + j["name"].get<std::string>() + "\"");
        if (!names.insert(j["name"].get<std::string>()).second) at.Fail("a second place of that name");
        c.places.push_back(Place(at, j, c));
    }
    c.props = Items(w, root, "props", c);
    c.coins = Items(w, root, "coins", c);
    return c;
}

// The path also serves as the file name in error messages.
CityData LoadCity(const std::string& path) { return ParseCity(Engine::ReadAssetFile(path), path); }

}  // namespace Ravelo::Scenes
