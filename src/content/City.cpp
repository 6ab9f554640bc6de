/*
 * Turns the text of a city file into a checked CityData and answers geometric questions about the
 * result. ParseCity reads the world's edges and the street lines first, because spawn, blocks,
 * places and the free drive lists are checked against them, and it estimates the number of scene
 * objects last, when everything counted is known. The helpers carry a place label, and a failed
 * check throws through it, so no half-read city is returned. Ground points are Vec2 values whose y
 * holds the world's z. The queries at the end trust what parsing established, such as rising
 * street lines and cells inside the grid.
 */
#include "content/City.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/Schema.h"

namespace Ravelo::Scenes {

namespace {

using nlohmann::json;
using Engine::Vec2;

using Where = Engine::AssetPlace;

// No figure of a city (metres, degrees, counts) lies beyond this; one that does is a typing slip
// (a size of 1e39), refused before it reaches a float.
constexpr Engine::AssetSpan Figure{-100000, 100000, "from -100000 to 100000",
                                   "must hold numbers from -100000 to 100000"};

// Callers that pass required as true dereference the result without a test; only the optional form
// may come back null.
const json* Field(const Where& w, const json& j, const char* key, bool required) {
    return Engine::AssetField(w, j, key, required);
}

// With required set, the fallback is ignored and a missing field is an error. Either way the value
// is held to Figure's span.
float Number(const Where& w, const json& j, const char* key, float fallback, bool required = false) {
    return required ? Engine::AssetNumber(w, j, key, Figure) : Engine::AssetNumber(w, j, key, Figure, fallback);
}

// The spacing of a row along the pavements: a closer one would fill the city with objects.
float Spacing(const Where& w, const json& j, const char* key, float fallback) {
    // The least spacing also keeps ObjectsOf, which divides by these values, away from zero.
    const float v = Number(w, j, key, fallback);
    if (v < CityBounds::LeastSpacing) w.Fail(Engine::AssetQuoted(key) + " must be 5 metres or more");
    return v;
}

// Zero is refused as well as negatives: a street needs a real road and pavement width, since the
// street and block geometry is built from both.
float Positive(const Where& w, const json& j, const char* key, float fallback) {
    const float v = Number(w, j, key, fallback);
    if (v <= 0) w.Fail(Engine::AssetQuoted(key) + " must be more than 0");
    return v;
}

// A count of 0 accepts a list of whatever length, which the street lines and the waterfront
// openings rely on; those callers do their own checks on the entries.
std::vector<float> Numbers(const Where& w, const json& j, const char* key, std::size_t count) {
    return Engine::AssetNumbers(w, j, key, count, Figure);
}

// The file's pair is [x, z], so the second number lands in the Vec2's y.
Vec2 Point(const Where& w, const json& j, const char* key) {
    const auto v = Numbers(w, j, key, 2);
    return {v[0], v[1]};
}

// A point exactly on an edge counts as inside, because Contains compares inclusively.
void Inside(const Where& w, const CityRect& world, Vec2 p, const std::string& what) {
    if (!world.Contains(p))
        w.Fail(what + " [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "] is outside the world's edges");
}

const json& List(const Where& w, const json& root, const char* key) { return Engine::AssetList(w, root, key); }

// lo and hi are the world's edges along this axis, and half is half the road plus one pavement, so
// the whole width of a street has to fit. With an edge at -100 and half at 11, the first line may
// lie at -89 but not at -90.
std::vector<float> StreetLines(const Where& w, const json& streets, const char* key, float lo, float hi, float half) {
    auto lines = Numbers(w, streets, key, 0);
    if (lines.size() < 2) w.Fail(Engine::AssetQuoted(key) + " needs two streets or more");
    if (lines.size() > CityBounds::MaxStreets) w.Fail(Engine::AssetQuoted(key) + " holds more than 40 streets");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Equal lines are refused too. Later code takes front() and back() as the outermost
        // streets and neighbouring entries as the two sides of a block.
        if (i && lines[i] <= lines[i - 1]) w.Fail(Engine::AssetQuoted(key) + " is not in rising order");
        if (lines[i] - half < lo || lines[i] + half > hi)
            w.Fail("the street at " + std::to_string(lines[i]) + " is outside the world's edges");
    }
    return lines;
}

// A kind that is not a string becomes an empty text, matches no name and ends in the same message
// as an unknown one. Nothing is returned after that message, so Fail must not come back.
BlockKind Kind(const Where& w, const json& j) {
    const json* f = Field(w, j, "kind", true);
    const std::string k = f->is_string() ? f->get<std::string>() : "";
    if (k == "buildings") return BlockKind::Buildings;
    if (k == "carpark") return BlockKind::CarPark;
    if (k == "park") return BlockKind::Park;
    if (k == "yard") return BlockKind::Yard;
    if (k == "deck") return BlockKind::Deck;
    w.Fail("\"kind\" is not one of buildings, carpark, park, yard, deck");
}

// Without the key, lo and hi keep the defaults the caller put there. Fractions are cut off before
// the check, so [2.9, 5.2] gives 2 to 5 floors.
void Floors(const Where& w, const json& j, const char* key, int& lo, int& hi) {
    if (!j.contains(key)) return;
    const auto v = Numbers(w, j, key, 2);
    lo = static_cast<int>(v[0]);
    hi = static_cast<int>(v[1]);
    if (lo < 1 || hi < lo) w.Fail(Engine::AssetQuoted(key) + " must be [least, most] floors, at least 1");
}

// Needs the street lines already in c. The set taken is shared by all calls of one parse and holds
// the cells used so far.
CityBlock Block(const Where& w, const json& j, const CityData& c, std::set<std::pair<int, int>>& taken) {
    if (!j.is_object()) w.Fail("is not an object");
    CityBlock b;
    const auto cell = Numbers(w, j, "cell", 2);
    b.column = static_cast<int>(cell[0]);
    b.row = static_cast<int>(cell[1]);
    // A grid of n lines has n - 1 cells: four streets along an axis allow 0, 1 and 2. This check
    // is what lets BlockRect read the line at column + 1 or row + 1 without testing it.
    if (b.column < 0 || b.row < 0 || b.column + 1 >= static_cast<int>(c.streetsX.size()) ||
        b.row + 1 >= static_cast<int>(c.streetsZ.size()))
        w.Fail("\"cell\" [" + std::to_string(b.column) + ", " + std::to_string(b.row) +
               "] is outside the street grid, outside the world's edges");
    if (!taken.insert({b.column, b.row}).second) w.Fail("a second block in the same cell");
    b.kind = Kind(w, j);
    Floors(w, j, "floors", b.floorsMin, b.floorsMax);
    if (j.contains("sides")) {
        // Order and repeats of the letters don't matter here, and an empty text passes as a yard
        // without sides named.
        if (!j["sides"].is_string() || j["sides"].get<std::string>().find_first_not_of("nesw") != std::string::npos)
            w.Fail("\"sides\" is not a text of the letters n, e, s, w");
        b.sides = j["sides"].get<std::string>();
    }
    b.gap = Number(w, j, "gap", 0);
    if (b.gap < 0) w.Fail("\"gap\" must not be negative");
    // Converting a negative float straight to unsigned is undefined in C++. The int step is well
    // defined because Figure keeps the value within 100000 of zero.
    b.seed = static_cast<unsigned>(static_cast<int>(Number(w, j, "seed", 1)));  // via int: a negative seed wraps
    return b;
}

// Reads "name" without a test, so the caller must have made sure that it is there and is a string.
CityPlace Place(const Where& w, const json& j, const CityData& c) {
    CityPlace p;
    p.name = j["name"].get<std::string>();
    p.pose.position = Point(w, j, "position");
    p.pose.heading = Number(w, j, "heading", 0);
    Inside(w, c.world, p.pose.position, "position");
    const auto clear = Numbers(w, j, "clear", 4);
    // The rectangle stays in the place's own frame; only the corners computed below are turned
    // into world coordinates.
    p.clear = {{clear[0], clear[1]}, {clear[2], clear[3]}};
    if (p.clear.max.x <= p.clear.min.x || p.clear.max.y <= p.clear.min.y)
        w.Fail("\"clear\" must be [least x, least z, most x, most z]");
    const float r = glm::radians(p.pose.heading);
    // A turned rectangle reaches furthest at its corners, so testing all four covers the whole
    // area. The turn follows the heading: at 90 degrees the corner (0, 10), ten metres ahead,
    // becomes (10, 0), which is along +x.
    for (Vec2 corner : {p.clear.min, p.clear.max, Vec2{p.clear.min.x, p.clear.max.y}, Vec2{p.clear.max.x, p.clear.min.y}}) {
        const Vec2 world = p.pose.position + Vec2{corner.x * std::cos(r) + corner.y * std::sin(r),
                                                  -corner.x * std::sin(r) + corner.y * std::cos(r)};
        Inside(w, c.world, world, "the corner of \"clear\" at");
    }
    return p;
}

// Calls read on each object of the list under key, at most `most` of them, with the place it is
// named by in messages.
template <class F>
void Each(const Where& w, const json& root, const char* key, const char* noun, int most, F read) {
    // Items are numbered from 0 in messages, so the first coin is "coin 0".
    int i = 0;
    for (const json& j : Schema::BoundedList(w, root, key, static_cast<std::size_t>(most))) {
        const Where at = w.At(std::string(noun) + " " + std::to_string(i++));
        if (!j.is_object()) at.Fail("is not an object");
        read(at, j);
    }
}

// The shared reader of an item's "position"; c.world must be filled before it is called.
Vec2 Inside(const Where& w, const json& j, const CityData& c) {
    const Vec2 p = Point(w, j, "position");
    Inside(w, c.world, p, "position");
    return p;
}

// Runs after the places are read, since the check on props asks InClearArea about them.
void ReadFreeDrive(const Where& w, const json& root, CityData& c, const Game::PropTable& table) {
    FreeDriveData& d = c.freeDrive;
    d.file = c.file;
    std::map<int, int> byIndex;  // MoneyIndex -> the coin's place in the list
    Each(w, root, "coins", "coin", CityBounds::MaxCoins, [&](const Where& at, const json& j) {
        CoinData coin;
        coin.index = Schema::Whole(at, j, "index", 0, 100000);
        coin.position = Inside(at, j, c);
        coin.height = Number(at, j, "height", 0);
        const int place = static_cast<int>(d.coins.size());
        // emplace leaves an existing entry alone and hands it back, so the message can name the
        // earlier coin. The place stored is the index this coin gets from the push_back below.
        if (auto [it, added] = byIndex.emplace(coin.index, place); !added)
            at.Fail("\"index\" " + std::to_string(coin.index) + " is already coin " + std::to_string(it->second) +
                    "'s: one pickup would remove both for good");
        d.coins.push_back(coin);
    });
    Each(w, root, "pickups", "pickup", CityBounds::MaxPickups, [&](const Where& at, const json& j) {
        PickupData p;
        p.position = Inside(at, j, c);
        p.height = Number(at, j, "height", 0);
        p.turn = Number(at, j, "turn", 0);
        p.sound = Engine::AssetText(at, j, "sound", "");
        if (!p.sound.empty() && !IsPickupSound(p.sound)) at.Fail("\"sound\" is not one of chime, bell");
        // Without the field the effect stays on in its default colour, and true means the same. A
        // boolean false turns it off; a value that is no boolean is read as a colour and leaves
        // the effect on.
        if (const json* e = Field(at, j, "effect", false)) {
            if (e->is_boolean()) p.effect = e->get<bool>();
            else p.effectColor = Schema::ColorValue(at, *e, "\"effect\" (false or a colour)");
        }
        d.pickups.push_back(p);
    });
    Each(w, root, "markers", "marker", CityBounds::MaxMarkers, [&](const Where& at, const json& j) {
        d.markers.push_back({Inside(at, j, c), Number(at, j, "height", 4)});
    });
    Each(w, root, "props", "prop", CityBounds::MaxProps, [&](const Where& at, const json& j) {
        Game::PropData p;
        // The prop keeps the kind's index in the table rather than its name; a negative index
        // means the table has no such kind.
        p.kind = table.Find(Engine::AssetText(at, j, "kind", ""));
        if (p.kind < 0) at.Fail("\"kind\" is not one of " + table.Names());
        p.position = Inside(at, j, c);
        p.heading = Number(at, j, "heading", 0);
        p.height = Number(at, j, "height", 0);
        // The props stand in both modes: none may stand where a career level is played.
        if (c.InClearArea(p.position)) at.Fail("stands where a career level is played");
        d.props.push_back(p);
    });
    Each(w, root, "drive", "drive point", CityBounds::MaxDrive, [&](const Where& at, const json& j) {
        Kit::Waypoint p;
        p.position = Inside(at, j, c);
        p.speed = Number(at, j, "speed", 8);
        if (p.speed <= 0) at.Fail("\"speed\" must be more than 0");
        d.drive.push_back(p);
    });
    // Props piled on one spot would wake each other for good; a grid of cells finds close pairs
    // in one pass.
    const float gap = CityBounds::LeastPropGap;
    // A cell is as wide as the least gap, so two props closer than that lie in the same cell or in
    // adjoining ones, and nine cells are enough to search. With 0.3 m, x = 0.29 falls in cell 0
    // and x = 0.31 in cell 1, yet the pair is found.
    std::map<std::pair<long, long>, std::vector<int>> cells;
    for (int i = 0; i < static_cast<int>(d.props.size()); ++i) {
        const Vec2 p = d.props[static_cast<std::size_t>(i)].position;
        // floor rather than a plain cast keeps the cells one size across zero: -0.1 belongs to
        // cell -1, not to cell 0.
        const long cx = static_cast<long>(std::floor(p.x / gap)), cz = static_cast<long>(std::floor(p.y / gap));
        for (long x = cx - 1; x <= cx + 1; ++x)
            for (long z = cz - 1; z <= cz + 1; ++z) {
                auto it = cells.find({x, z});
                if (it == cells.end()) continue;
                for (int other : it->second)
                    if (glm::distance(p, d.props[static_cast<std::size_t>(other)].position) < gap)
                        w.At("prop " + std::to_string(i))
                            .Fail("\"position\" is closer than 0.3 m to prop " + std::to_string(other) + "'s");
            }
        // Entered only after the search, so a prop never meets itself and each pair is compared
        // once, from the later prop.
        cells[{cx, cz}].push_back(i);
    }
}

// The scene objects the streets' rows, paint and blocks come to, roughly and from above: each lamp,
// tree or bench four objects, a parked car eight, the paint a piece every metre of street, a
// block's buildings one every 5 m round it (the shipped city: about 15,700 by this count, 14,559
// built).
double ObjectsOf(const CityData& c) {
    // Lines in streetsX run along z, so their length is spanZ, and the other way round for
    // streetsZ.
    const double spanX = c.streetsX.back() - c.streetsX.front(), spanZ = c.streetsZ.back() - c.streetsZ.front();
    const double streets = spanZ * static_cast<double>(c.streetsX.size()) + spanX * static_cast<double>(c.streetsZ.size());
    // Objects per metre on one side of a street. The default spacings 30, 30, 60 and 14 give about
    // 0.13 + 0.13 + 0.07 + 0.57 = 0.90, so both sides and the paint come to about 2.8 per metre.
    const double perSide = 4 / c.lampSpacing + 4 / c.treeSpacing + 4 / c.benchSpacing + 8 / c.parkedCarSpacing;
    double objects = 2 * streets * perSide + streets;
    for (const CityBlock& b : c.blocks) {
        const Vec2 size = c.BlockRect(b.column, b.row).Size();
        // The block's perimeter over 5 m: 80 by 60 m gives 280 / 5 = 56. Blocks of other kinds are
        // counted the same way.
        objects += 2 * (size.x + size.y) / 5;
    }
    const Vec2 world = c.world.Size();
    // Adds the rows along the world's edges by the same rule, then eight objects for a prop and
    // two for a coin.
    return objects + 2 * (world.x + world.y) / 5 + static_cast<double>(c.freeDrive.props.size() * 8 + c.freeDrive.coins.size() * 2);
}

}  // namespace

CityData ParseCity(const std::string& text, const std::string& file, const Game::PropTable& props) {
    const Where w(file);
    const json root = Engine::ParseAssetObject(text, w);
    CityData c;
    c.file = file;

    const Where world = w.At("world");
    // The search is in root but under the label "world", so a missing section is reported by its
    // own name. The other required sections do the same.
    const json& wj = *Field(world, root, "world", true);
    if (!wj.is_object()) world.Fail("is not an object");
    c.world = {Point(world, wj, "min"), Point(world, wj, "max")};
    // Swapped corners give a negative size and are caught here too.
    if (c.world.Size().x < 100 || c.world.Size().y < 100) world.Fail("must span 100 m or more each way");
    if (c.world.Size().x > CityBounds::MaxWorld || c.world.Size().y > CityBounds::MaxWorld)
        world.Fail("must span at most 5000 m each way");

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
    // From a street's centre line to the inner edge of its pavement: 14 / 2 + 4 = 11 m by default.
    const float half = c.road / 2 + c.pavement;
    c.streetsX = StreetLines(streets, st, "x", c.world.min.x, c.world.max.x, half);
    c.streetsZ = StreetLines(streets, st, "z", c.world.min.y, c.world.max.y, half);
    // Leaves at least 20 m between the pavements of two neighbouring streets. With half at 11 the
    // lines must be 42 m apart: for streets at 0 and 42 the pavements end at 11 and 31.
    for (std::size_t i = 1; i < c.streetsX.size(); ++i)
        if (c.streetsX[i] - c.streetsX[i - 1] < 2 * half + 20) streets.Fail("\"x\": streets closer than a block");
    for (std::size_t i = 1; i < c.streetsZ.size(); ++i)
        if (c.streetsZ[i] - c.streetsZ[i - 1] < 2 * half + 20) streets.Fail("\"z\": streets closer than a block");

    // The section is optional, and so is each spacing in it; what is left out keeps the default
    // from CityData.
    if (root.contains("rows")) {
        const Where rows = w.At("rows");
        const json& r = root["rows"];
        if (!r.is_object()) rows.Fail("is not an object");
        c.lampSpacing = Spacing(rows, r, "lamps", c.lampSpacing);
        c.treeSpacing = Spacing(rows, r, "trees", c.treeSpacing);
        c.benchSpacing = Spacing(rows, r, "benches", c.benchSpacing);
        c.parkedCarSpacing = Spacing(rows, r, "parkedCars", c.parkedCarSpacing);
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
    // The first street needs its road and pavement clear of the water: with that street at z = 50
    // and half at 11, the quay must be below 39.
    if (c.quay <= c.world.min.y || c.quay + half >= c.streetsZ.front())
        water.Fail("\"quay\" must lie between the world's south edge and the first street");
    if (wf.contains("openings"))
        for (const float at : Numbers(water, wf, "openings", 0)) {
            // Exact comparison of floats works because the same number in the file is read the
            // same way in both lists. An opening must therefore repeat the street's x as written
            // there.
            if (std::find(c.streetsX.begin(), c.streetsX.end(), at) == c.streetsX.end())
                water.Fail("opening " + std::to_string(at) + " is not the x of a street");
            if (std::find(c.waterOpenings.begin(), c.waterOpenings.end(), at) != c.waterOpenings.end())
                water.Fail("opening " + std::to_string(at) + " is there twice");
            c.waterOpenings.push_back(at);
        }

    std::set<std::pair<int, int>> taken;
    int i = 0;
    for (const json& j : List(w, root, "blocks")) c.blocks.push_back(Block(w.At("block " + std::to_string(i++)), j, c, taken));

    std::set<std::string> names;
    i = 0;
    for (const json& j : Schema::BoundedList(w, root, "places", CityBounds::MaxPlaces)) {
        Where at = w.At("place " + std::to_string(i++));
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            at.Fail("no \"name\"");
        // Until the name is known to be a text, the place can only be reported by number; from
        // here on messages use the name.
        at = w.At("place \"" + j["name"].get<std::string>() + "\"");
        if (!names.insert(j["name"].get<std::string>()).second) at.Fail("a second place of that name");
        c.places.push_back(Place(at, j, c));
    }
    ReadFreeDrive(w, root, c, props);
    if (const double objects = ObjectsOf(c); objects > CityBounds::MaxObjects)
        w.At("rows").Fail("the streets, rows and blocks come to about " + std::to_string(static_cast<long long>(objects)) +
                          " objects, more than " + std::to_string(CityBounds::MaxObjects) +
                          ": space the rows wider or make the world smaller");
    return c;
}

// The message in ReadFreeDrive spells out these names as well, so a new sound has to be added in
// both. An empty name is not a sound, which is why that caller tests for it first.
bool IsPickupSound(const std::string& name) { return name == "chime" || name == "bell"; }

// Positions and headings are passed on as the level holds them; they are not turned into world
// coordinates here.
std::vector<Game::PropData> LevelProps(const Kit::LevelData& level) {
    std::vector<Game::PropData> out;
    for (const Kit::PropPlace& p : level.props) out.push_back({p.kind, p.position, p.heading, 0});
    return out;
}

// The city's queries.

const CityPlace* CityData::Place(const std::string& name) const {
    // The pointer refers into places and is valid only while that vector is left unchanged.
    // Parsing refuses repeated names, so the first match is the only one.
    for (const auto& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

// Does not check the block's kind; Decks filters for it. For a lot of 0 to 80 m each way inside
// the pavement, the floor spans x 6 to 74 and z 42 to 78, and the ramp x 8 to 15 and z 16 to 42,
// so its top meets the floor's south edge.
DeckShape CityData::DeckOf(const CityBlock& block) const {
    const CityRect r = BlockRect(block.column, block.row);
    const Vec2 innerMin = r.min + Vec2(pavement), innerMax = r.max - Vec2(pavement);
    DeckShape d;
    d.floor.min = {innerMin.x + 6, innerMax.y - 2 - 36};
    d.floor.max = {innerMax.x - 6, innerMax.y - 2};
    d.ramp.min = {d.floor.min.x + 2, d.floor.min.y - DeckShape::RampRun};
    d.ramp.max = {d.floor.min.x + 2 + DeckShape::RampWidth, d.floor.min.y};
    return d;
}

std::vector<DeckShape> CityData::Decks() const {
    std::vector<DeckShape> out;
    for (const CityBlock& b : blocks)
        if (b.kind == BlockKind::Deck) out.push_back(DeckOf(b));
    return out;
}

// Indexes without a check: column and row must name a cell that has a next street line. Streets at
// 0 and 100 with a 14 m road give 7 to 93, pavement included.
CityRect CityData::BlockRect(int column, int row) const {
    const float h = road / 2;
    return {{streetsX[column] + h, streetsZ[row] + h}, {streetsX[column + 1] - h, streetsZ[row + 1] - h}};
}

bool CityData::InClearArea(Vec2 p) const {
    for (const auto& place : places) {
        const float r = glm::radians(place.pose.heading);
        // Undoes the turn made in Place. For a place at the origin with heading 90, the world
        // point (10, 0) becomes (0, 10), ten metres ahead in its own frame.
        const Vec2 d = p - place.pose.position;
        // Into the place's own frame: the inverse of its heading.
        const Vec2 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
        if (place.clear.Contains(local)) return true;
    }
    return false;
}

Kit::GroundPose PlaceOf(const CityData& city, const Kit::LevelData& level) {
    // An unknown name gives the default pose just as an empty one does, so callers that care must
    // look the name up themselves.
    const CityPlace* p = level.place.empty() ? nullptr : city.Place(level.place);
    return p ? p->pose : Kit::GroundPose{};
}

std::optional<DeckShape> RampNear(const CityData& city, const Kit::LevelData& level) {
    const Kit::GroundPose place = PlaceOf(city, level);
    const float h = glm::radians(place.heading);
    const Vec2 s = level.spawn.position;
    // The level's spawn in world coordinates: its x along the place's right and its y along the
    // place's forward. At heading 90 those are (0, -1) and (1, 0), so a spawn at (0, 5) lies five
    // metres towards +x.
    const Vec2 spawn = place.position + s.x * Vec2(std::cos(h), -std::sin(h)) + s.y * Vec2(std::sin(h), std::cos(h));
    std::optional<DeckShape> nearest;
    // Starting at the reach makes one variable serve as both limit and record. A foot exactly 40 m
    // away still counts, and of two equally near decks the later one wins.
    float best = RampReach;
    for (const DeckShape& d : city.Decks()) {
        // The middle of the ramp's south edge, where a car drives on.
        const Vec2 foot{d.ramp.Center().x, d.ramp.min.y};
        if (const float far = glm::length(foot - spawn); far <= best) {
            best = far;
            nearest = d;
        }
    }
    return nearest;
}

}  // namespace Ravelo::Scenes
