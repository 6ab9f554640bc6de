/*
 * Reads a JSON text into level records and stops at the first fault with a runtime_error that says
 * where it sits. LoadLevels reads the file and hands its text to ParseLevels, which checks the
 * root and passes each entry of the list to Level. Level builds one record through small field
 * readers, all of which report through the Where they are given. Nothing partial is returned: one
 * bad level fails the whole file.
 */
#include "platform/kit/LevelSet.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Kit {

namespace {

using nlohmann::json;

// Names where a fault sits: "levels.json, level 3 (Reverse bay): bay: size: ...".
struct Where {
    std::string file;
    std::string level;
    // An empty level means the fault belongs to the file as a whole. As Fail never returns, the
    // code after a failed check can rely on what was checked.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(file + (level.empty() ? "" : ", " + level) + ": " + what);
    }
};

// The sensible span of each kind of figure; beyond it a figure is a typing slip.
struct Span {
    double lo, hi;
    const char* says;
};
constexpr Span Place{-10000, 10000, "from -10000 to 10000 metres"};
constexpr Span Angle{-360, 360, "from -360 to 360 degrees"};
constexpr Span Clock{0, 3600, "from 0 to 3600 seconds"};
constexpr Span Extent{0, 1000, "from 0 to 1000 metres"};
constexpr Span Speed{0, 50, "from 0 to 50 metres per second"};

// The range is tested on the double, before it is narrowed to float. Both ends are allowed, so a
// Clock or Extent of 0 passes here and callers that need more than 0 test for it themselves.
float Checked(const Where& w, const json& v, const Span& span, const std::string& what) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < span.lo || d > span.hi) w.Fail(what + " must be " + span.says);
    return static_cast<float>(d);
}

float Number(const Where& w, const json& j, const char* key, const std::string& ctx, const Span& span) {
    // The key must be known to exist before j[key]: on a const json, operator[] with a missing key
    // is undefined behaviour.
    if (!j.contains(key)) w.Fail(ctx + "no \"" + key + "\"");
    if (!j[key].is_number()) w.Fail(ctx + "\"" + key + "\" is not a number");
    return Checked(w, j[key], span, ctx + "\"" + key + "\"");
}

template <int N>
glm::vec<N, float> Vector(const Where& w, const json& j, const char* key, const std::string& ctx, const Span& span) {
    if (!j.contains(key)) w.Fail(ctx + "no \"" + key + "\"");
    const json& a = j[key];
    // The length must match exactly: a position of [1, 2, 3] is refused, not cut down to two
    // numbers.
    if (!a.is_array() || a.size() != N) w.Fail(ctx + "\"" + key + "\" is not a list of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        if (!a[i].is_number()) w.Fail(ctx + "\"" + key + "\" is not a list of " + std::to_string(N) + " numbers");
        v[i] = Checked(w, a[i], span, ctx + "\"" + key + "\"");
    }
    return v;
}

// An optional text field; another kind of value is a fault, not a silent default.
std::string Text(const Where& w, const json& j, const char* key, const std::string& ctx, const std::string& fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) w.Fail(ctx + "\"" + key + "\" is not a text");
    return j[key].get<std::string>();
}

// A missing flag reads as false, but 0, 1 or "true" in quotes is a fault.
bool Flag(const Where& w, const json& j, const char* key, const std::string& ctx) {
    if (!j.contains(key)) return false;
    if (!j[key].is_boolean()) w.Fail(ctx + "\"" + key + "\" is not true or false");
    return j[key].get<bool>();
}

// The position is required, while a missing heading is 0. ctx goes in front of each message, as in
// "bay: no "position"".
GroundPose Pose(const Where& w, const json& j, const std::string& ctx) {
    if (!j.is_object()) w.Fail(ctx + "is not an object");
    return {Vector<2>(w, j, "position", ctx, Place), j.contains("heading") ? Number(w, j, "heading", ctx, Angle) : 0.f};
}

LevelData Level(const Where& w, const json& j) {
    if (!j.is_object()) w.Fail("is not an object");
    LevelData l;
    l.name = Text(w, j, "name", "", "");
    if (j.contains("place")) {
        if (!j["place"].is_string() || j["place"].get<std::string>().empty()) w.Fail("\"place\" is not a name");
        l.place = j["place"].get<std::string>();
    }
    l.seconds = Number(w, j, "seconds", "", Clock);
    // Clock lets 0 through, so this is what refuses a level with no time on it; 0.5 is accepted.
    if (l.seconds <= 0) w.Fail("\"seconds\" must be more than 0");
    if (!j.contains("spawn")) w.Fail("no spawn point (\"spawn\")");
    l.spawn = Pose(w, j["spawn"], "spawn: ");
    if (!j.contains("bay")) w.Fail("no bay (\"bay\")");
    l.bay = Pose(w, j["bay"], "bay: ");
    // The size sits in the same object as the bay's pose, and Pose has already made sure that it
    // is an object.
    l.baySize = Vector<2>(w, j["bay"], "size", "bay: ", Extent);
    if (l.baySize.x <= 0 || l.baySize.y <= 0) w.Fail("bay: \"size\" must be positive");
    if (j.contains("obstacles")) {
        if (!j["obstacles"].is_array()) w.Fail("\"obstacles\" is not a list");
        int i = 0;
        for (const json& o : j["obstacles"]) {
            // Obstacles count from 0 but levels from 1, so a fault in the first obstacle of the
            // second level reads "level 2: obstacle 0: ...".
            std::string ctx = "obstacle " + std::to_string(i++) + ": ";
            if (!o.is_object()) w.Fail(ctx + "is not an object");
            ObstacleData b;
            b.kind = Text(w, o, "kind", ctx, "wall");
            b.position = Vector<2>(w, o, "position", ctx, Place);
            b.size = Vector<3>(w, o, "size", ctx, Extent);
            if (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0) w.Fail(ctx + "\"size\" must be positive");
            b.heading = o.contains("heading") ? Number(w, o, "heading", ctx, Angle) : 0.f;
            l.obstacles.push_back(b);
        }
    }
    if (j.contains("route")) {
        if (!j["route"].is_array()) w.Fail("\"route\" is not a list");
        int i = 0;
        for (const json& p : j["route"]) {
            std::string ctx = "waypoint " + std::to_string(i++) + ": ";
            if (!p.is_object()) w.Fail(ctx + "is not an object");
            Waypoint wp;
            wp.position = Vector<2>(w, p, "position", ctx, Place);
            wp.reverse = Flag(w, p, "reverse", ctx);
            wp.speed = p.contains("speed") ? Number(w, p, "speed", ctx, Speed) : wp.speed;
            if (wp.speed <= 0) w.Fail(ctx + "\"speed\" must be more than 0");
            l.route.push_back(wp);
        }
    }
    return l;
}

}  // namespace

std::vector<LevelData> ParseLevels(const std::string& text, const std::string& file) {
    // With no level set, this one reports faults of the file itself; each entry below gets its
    // own.
    Where w{file, {}};
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // A parse error, or a number too large for any type (out_of_range).
        w.Fail(std::string("malformed JSON: ") + e.what());
    }
    // The order matters: contains comes before the const lookup, and is_object before both.
    if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
        w.Fail("no list \"levels\"");
    std::vector<LevelData> out;
    for (const json& j : root["levels"]) {
        // Every earlier entry was either added or ended the parse, so the size gives this entry's
        // place: with two levels read, the next is "level 3".
        Where lw{file, "level " + std::to_string(out.size() + 1)};
        // The name is looked at before Level has checked anything, hence the type tests here. A
        // name that is not a text is left out of the label, and Level then reports it.
        if (j.is_object() && j.contains("name") && j["name"].is_string())
            lw.level += " (" + j["name"].get<std::string>() + ")";
        // Only the library's exceptions are caught. The runtime_error thrown by Fail is not one of
        // them, so it passes through and its message does not get the file and level put in front
        // twice.
        try {
            out.push_back(Level(lw, j));
        } catch (const json::exception& e) {
            // What the field checks did not foresee still names the level.
            lw.Fail(e.what());
        }
    }
    if (out.empty()) w.Fail("no levels");
    return out;
}

std::vector<LevelData> LoadLevels(const std::string& path) {
    std::ifstream in(path);
    // The path also serves as the file name in every later message.
    if (!in) throw std::runtime_error(path + ": cannot be read (missing file?)");
    std::stringstream text;
    // An empty file gives an empty text, which ParseLevels reports as malformed JSON.
    text << in.rdbuf();
    return ParseLevels(text.str(), path);
}

}  // namespace Kit
