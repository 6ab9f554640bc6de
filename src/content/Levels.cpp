/*
 * Turns the text of a level list into LevelData records, or throws at the first fault with a
 * message naming the file, the level and the field. ParseLevels hands each entry to Level, which
 * reads the fields through the small readers at the top; these add the part's name and the
 * permitted span to the engine's own checks. Level has to read the clock before the obstacles,
 * because Move measures an obstacle's drive against it. Repeated ids and the total object count
 * need more than one level, so ParseLevels checks them itself.
 */
#include "content/Levels.h"

#include <cmath>
#include <map>

#include "content/Schema.h"
#include "platform/engine/Log.h"

namespace Ravelo::Game {

namespace {

using nlohmann::json;
using Kit::GroundPose;
using Kit::LevelData;
using Kit::ObstacleData;
using Kit::PropPlace;

// Where a fault sits: "levels.json, level 3 (Reverse bay): bay: \"size\" ...". A part of a
// level ("bay: ") comes before the field's fault.
using Where = Engine::AssetPlace;
using Span = Engine::AssetSpan;

// The sensible span of each kind of figure; beyond it a figure is a typing slip.
constexpr Span Place{-10000, 10000, "from -10000 to 10000 metres"};
constexpr Span Angle{-360, 360, "from -360 to 360 degrees"};
constexpr Span Clock{0, 3600, "from 0 to 3600 seconds"};
constexpr Span Extent{0, 1000, "from 0 to 1000 metres"};
constexpr Span Dollars{0, 100000, "from 0 to 100000 dollars"};
constexpr Span Tolerance{5, 90, "from 5 to 90 degrees"};
constexpr Span Height{0, 100, "from 0 to 100 metres"};
constexpr Span Lane{2.5, 6.5, "from 2.5 to 6.5 metres"};
constexpr Span Pace{0.5, 10, "from 0.5 to 10 metres a second"};
// Counts the poses listed in "path"; the place where the obstacle first stands is not one of them.
constexpr int MaxPathPoints = 16;

// Passes no fallback, so callers test contains() first for a field that may be left out.
float Number(const Where& w, const json& j, const char* key, const std::string& ctx, const Span& span) {
    return Engine::AssetNumber(w.Part(ctx), j, key, span);
}

template <int N>
glm::vec<N, float> Vector(const Where& w, const json& j, const char* key, const std::string& ctx, const Span& span) {
    const auto a = Engine::AssetNumbers<N>(w.Part(ctx), j, key, span);
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = a[static_cast<std::size_t>(i)];
    return v;
}

std::string Text(const Where& w, const json& j, const char* key, const std::string& ctx, const std::string& fallback) {
    return Engine::AssetText(w.Part(ctx), j, key, fallback);
}

// A heading left out is 0 degrees; one that is given must lie within Angle.
GroundPose Pose(const Where& w, const json& j, const std::string& ctx) {
    if (!j.is_object()) w.Fail(ctx + "is not an object");
    return {Vector<2>(w, j, "position", ctx, Place), j.contains("heading") ? Number(w, j, "heading", ctx, Angle) : 0.f};
}

// A list of the level's, of at most `most` entries.
const json& List(const Where& w, const json& j, const char* key, int most) {
    return Schema::BoundedList(w, j, key, static_cast<std::size_t>(most));
}

// "facing": a word or the heading the car's nose must face; "facingTolerance" how far off.
void Facing(const Where& w, const json& j, LevelData& l) {
    if (j.contains("facing")) {
        const json& f = j["facing"];
        if (f.is_number()) {
            l.facing = Kit::Facing::Heading;
            l.facingHeading = Number(w, j, "facing", "", Angle);
        } else {
            const std::string facing = Text(w, j, "facing", "", "");
            if (facing == "forward") l.facing = Kit::Facing::Forward;
            else if (facing == "reverse") l.facing = Kit::Facing::Reverse;
            else w.Fail("\"facing\" is neither \"forward\", \"reverse\" nor a heading");
        }
    }
    if (j.contains("facingTolerance")) {
        // Has to follow the reading of "facing": a tolerance is refused for as long as l.facing is
        // Any.
        if (l.facing == Kit::Facing::Any) w.Fail("\"facingTolerance\" without a \"facing\"");
        l.facingTolerance = Number(w, j, "facingTolerance", "", Tolerance);
    }
}

// An obstacle's "moves": when it sets off, how fast, the poses it passes and what it does at the
// last. Its drive has to end before the clock does, with time left to park.
Kit::ObstacleMove Move(const Where& w, const json& m, const std::string& ctx, const ObstacleData& from, float clock) {
    // Prefixes nest, so a fault in the second pose of the first obstacle reads "obstacle 0: moves:
    // path 1: ...".
    const std::string at = ctx + "moves: ";
    if (!m.is_object()) w.Fail(at + "is not an object");
    Kit::ObstacleMove move;
    move.after = Number(w, m, "after", at, Clock);
    if (m.contains("speed")) move.speed = Number(w, m, "speed", at, Pace);
    const json& path = Schema::BoundedList(w.Part(at), m, "path", MaxPathPoints);
    if (path.empty()) w.Fail(at + "\"path\" is empty");
    // The first leg is measured from where the obstacle stands, so the path need not repeat that
    // position.
    Engine::Vec2 last = from.position;
    float metres = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const std::string point = at + "path " + std::to_string(i) + ": ";
        move.path.push_back(Pose(w, path[i], point));
        const float leg = glm::length(move.path.back().position - last);
        // Only positions are compared, and only with the pose just before: a turn on the spot is
        // refused, while coming back later to an earlier position is allowed.
        if (leg < 0.1f) w.Fail(point + "stands where the obstacle stood before it");
        metres += leg;
        last = move.path.back().position;
    }
    const std::string then = Text(w, m, "then", at, "stop");
    if (then == "leave") move.leaves = true;
    else if (then != "stop") w.Fail(at + "\"then\" is neither \"stop\" nor \"leave\"");
    // Setting off after 5 s and covering 20 metres at 2 metres a second ends at 5 + 20 / 2 = 15 s.
    // A level of 15 s refuses that drive, since ending exactly with the clock counts as too late.
    const float ends = move.after + metres / move.speed;
    if (ends >= clock)
        w.Fail(at + "it drives until " + std::to_string(static_cast<int>(std::ceil(ends))) +
               " s, past the level's clock of " + std::to_string(static_cast<int>(clock)) + " s");
    return move;
}

// Reads one level; number is its place in the file, counted from 1. routes is only ever set here,
// never cleared, so one flag gathers the answer for the whole list.
LevelData Level(const Where& w, const json& j, const PropTable& table, int number, bool& routes) {
    if (!j.is_object()) w.Fail("is not an object");
    LevelData l;
    // A level without an id takes one from its place, such as "level3", so moving it in the file
    // changes its id. It can also clash with an id written out as "level3", which ParseLevels then
    // refuses.
    l.id = j.contains("id") ? Schema::Id(w, j, "id") : "level" + std::to_string(number);
    l.name = Text(w, j, "name", "", "");
    if (j.contains("place")) {
        if (!j["place"].is_string() || j["place"].get<std::string>().empty()) w.Fail("\"place\" is not a name");
        l.place = j["place"].get<std::string>();
    }
    l.seconds = Number(w, j, "seconds", "", Clock);
    // Clock begins at 0 because a move's "after" may be 0, so a level's zero clock has to be ruled
    // out here. The sizes below get the same extra check, as Extent begins at 0 too.
    if (l.seconds <= 0) w.Fail("\"seconds\" must be more than 0");
    if (!j.contains("spawn")) w.Fail("no spawn point (\"spawn\")");
    l.spawn = Pose(w, j["spawn"], "spawn: ");
    if (!j.contains("bay")) w.Fail("no bay (\"bay\")");
    l.bay = Pose(w, j["bay"], "bay: ");
    l.baySize = Vector<2>(w, j["bay"], "size", "bay: ", Extent);
    if (l.baySize.x <= 0 || l.baySize.y <= 0) w.Fail("bay: \"size\" must be positive");
    l.bayHeight = Engine::AssetNumber(w.Part("bay: "), j["bay"], "height", Height, 0);
    if (j.contains("narrowRamp")) l.narrowRamp = Number(w, j, "narrowRamp", "", Lane);
    Facing(w, j, l);
    if (j.contains("time")) {
        const std::string time = Text(w, j, "time", "", "");
        if (time == "night") l.night = true;
        else if (time != "day") w.Fail("\"time\" is neither \"day\" nor \"night\"");
    }
    if (j.contains("reward")) {
        const float reward = Number(w, j, "reward", "", Dollars);
        // 12.5 is refused rather than rounded. Whole numbers up to the 100000 limit are exact in a
        // float, so the cast below loses nothing.
        if (reward != std::floor(reward)) w.Fail("\"reward\" is not a whole number of dollars");
        l.reward = static_cast<int>(reward);
    }
    {
        int i = 0;
        for (const json& o : List(w, j, "obstacles", LevelBounds::MaxObstacles)) {
            std::string ctx = "obstacle " + std::to_string(i++) + ": ";
            if (!o.is_object()) w.Fail(ctx + "is not an object");
            ObstacleData b;
            b.kind = Text(w, o, "kind", ctx, "wall");
            b.position = Vector<2>(w, o, "position", ctx, Place);
            b.size = Vector<3>(w, o, "size", ctx, Extent);
            if (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0) w.Fail(ctx + "\"size\" must be positive");
            b.heading = o.contains("heading") ? Number(w, o, "heading", ctx, Angle) : 0.f;
            b.height = Engine::AssetNumber(w.Part(ctx), o, "height", Height, 0);
            if (o.contains("moves")) {
                // A cone is a loose body the car knocks about: it has no drive of its own.
                if (b.kind == "cone") w.Fail(ctx + "a cone does not move");
                // Needs b.position and l.seconds, both set by now: the path is measured from the
                // one and timed against the other.
                b.move = Move(w, o["moves"], ctx, b, l.seconds);
            }
            l.obstacles.push_back(b);
        }
    }
    {
        int i = 0;
        for (const json& o : List(w, j, "props", LevelBounds::MaxProps)) {
            std::string ctx = "prop " + std::to_string(i++) + ": ";
            if (!o.is_object()) w.Fail(ctx + "is not an object");
            if (!o.contains("kind") || !o["kind"].is_string()) w.Fail(ctx + "no \"kind\"");
            PropPlace p;
            // The level keeps the index, not the name, so it is meaningful only with this same
            // table in this same order. The check for -1 below lets ParseLevels index table.kinds
            // without testing again.
            p.kind = table.Find(o["kind"].get<std::string>());
            if (p.kind < 0) w.Fail(ctx + "\"kind\" is not one of " + table.Names());
            p.position = Vector<2>(w, o, "position", ctx, Place);
            p.heading = o.contains("heading") ? Number(w, o, "heading", ctx, Angle) : 0.f;
            l.props.push_back(p);
        }
    }
    // The autopilot's hand-written ways in, from before it planned its own.
    if (j.contains("route")) routes = true;
    return l;
}

}  // namespace

// Also reads the level packs, so the limits on levels and objects apply to each file by itself.
std::vector<LevelData> ParseLevels(const std::string& text, const std::string& file, const PropTable& table) {
    const Where w(file);
    const json root = Engine::ParseAsset(text, w);
    if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
        w.Fail("no list \"levels\"");
    const json& levels = root["levels"];
    if (levels.empty() || levels.size() > LevelBounds::MaxLevels)
        w.Fail("\"levels\" holds " + std::to_string(levels.size()) + " levels; the career has 1 to " +
               std::to_string(LevelBounds::MaxLevels));
    std::vector<LevelData> out;
    std::map<std::string, int> ids;
    bool routes = false;
    for (const json& j : levels) {
        // Every level read so far is in out and a fault ends the loop by throwing, so the size
        // plus one is this level's place.
        const int number = static_cast<int>(out.size()) + 1;
        const Where lw = w.At("level " + std::to_string(number) + Schema::Called(j));
        // The JSON library's exceptions do not derive from std::runtime_error; passing them
        // through Fail gives callers the one type they are promised, with the level's name in it.
        try {
            out.push_back(Level(lw, j, table, number, routes));
        } catch (const json::exception& e) {
            // What the field checks did not foresee still names the level.
            lw.Fail(e.what());
        }
        // emplace leaves an existing entry alone, so on a clash it still holds the earlier level's
        // number for the message.
        if (auto [it, added] = ids.emplace(out.back().id, number); !added)
            lw.Fail("\"id\" \"" + out.back().id + "\" is level " + std::to_string(it->second) + "'s too");
    }
    // An estimate made before anything is built. A level with 4 obstacles and 3 props of 2 parts
    // counts 30 + 100 + 9 = 139. One with 200 obstacles and no props counts 5,030, so two of those
    // already pass MaxObjects.
    long objects = 0;
    for (const LevelData& l : out) {
        objects += 30 + 25 * static_cast<long>(l.obstacles.size());
        for (const PropPlace& p : l.props) objects += 1 + static_cast<long>(table.kinds[static_cast<std::size_t>(p.kind)].parts.size());
    }
    if (objects > LevelBounds::MaxObjects)
        w.Fail("the levels come to about " + std::to_string(objects) + " objects, more than " +
               std::to_string(LevelBounds::MaxObjects) + ": fewer levels, obstacles or props");
    // Reached only when the whole list has passed, and logged once however many levels hold a
    // route.
    if (routes) Engine::Log::Warning(file + ": the levels' \"route\" entries are ignored: the autopilot plans its own way in");
    return out;
}

}  // namespace Ravelo::Game
