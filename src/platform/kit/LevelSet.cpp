#include "platform/kit/LevelSet.h"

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
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(file + (level.empty() ? "" : ", " + level) + ": " + what);
    }
};

float Number(const Where& w, const json& j, const char* key, const std::string& ctx) {
    if (!j.contains(key)) w.Fail(ctx + "no \"" + key + "\"");
    if (!j[key].is_number()) w.Fail(ctx + "\"" + key + "\" is not a number");
    return j[key].get<float>();
}

template <int N>
glm::vec<N, float> Vector(const Where& w, const json& j, const char* key, const std::string& ctx) {
    if (!j.contains(key)) w.Fail(ctx + "no \"" + key + "\"");
    const json& a = j[key];
    if (!a.is_array() || a.size() != N) w.Fail(ctx + "\"" + key + "\" is not a list of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        if (!a[i].is_number()) w.Fail(ctx + "\"" + key + "\" is not a list of " + std::to_string(N) + " numbers");
        v[i] = a[i].get<float>();
    }
    return v;
}

GroundPose Pose(const Where& w, const json& j, const std::string& ctx) {
    if (!j.is_object()) w.Fail(ctx + "is not an object");
    return {Vector<2>(w, j, "position", ctx), j.contains("heading") ? Number(w, j, "heading", ctx) : 0.f};
}

LevelData Level(const Where& w, const json& j) {
    if (!j.is_object()) w.Fail("is not an object");
    LevelData l;
    if (j.contains("name") && j["name"].is_string()) l.name = j["name"].get<std::string>();
    if (j.contains("place")) {
        if (!j["place"].is_string() || j["place"].get<std::string>().empty()) w.Fail("\"place\" is not a name");
        l.place = j["place"].get<std::string>();
    }
    l.seconds = Number(w, j, "seconds", "");
    if (l.seconds <= 0) w.Fail("\"seconds\" must be more than 0");
    if (!j.contains("spawn")) w.Fail("no spawn point (\"spawn\")");
    l.spawn = Pose(w, j["spawn"], "spawn: ");
    if (!j.contains("bay")) w.Fail("no bay (\"bay\")");
    l.bay = Pose(w, j["bay"], "bay: ");
    l.baySize = Vector<2>(w, j["bay"], "size", "bay: ");
    if (l.baySize.x <= 0 || l.baySize.y <= 0) w.Fail("bay: \"size\" must be positive");
    if (j.contains("obstacles")) {
        if (!j["obstacles"].is_array()) w.Fail("\"obstacles\" is not a list");
        int i = 0;
        for (const json& o : j["obstacles"]) {
            std::string ctx = "obstacle " + std::to_string(i++) + ": ";
            if (!o.is_object()) w.Fail(ctx + "is not an object");
            ObstacleData b;
            b.kind = o.contains("kind") && o["kind"].is_string() ? o["kind"].get<std::string>() : "wall";
            b.position = Vector<2>(w, o, "position", ctx);
            b.size = Vector<3>(w, o, "size", ctx);
            b.heading = o.contains("heading") ? Number(w, o, "heading", ctx) : 0.f;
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
            wp.position = Vector<2>(w, p, "position", ctx);
            wp.reverse = p.value("reverse", false);
            wp.speed = p.contains("speed") ? Number(w, p, "speed", ctx) : wp.speed;
            l.route.push_back(wp);
        }
    }
    return l;
}

}  // namespace

std::vector<LevelData> ParseLevels(const std::string& text, const std::string& file) {
    Where w{file, {}};
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        w.Fail(std::string("malformed JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
        w.Fail("no list \"levels\"");
    std::vector<LevelData> out;
    for (const json& j : root["levels"]) {
        Where lw{file, "level " + std::to_string(out.size() + 1)};
        if (j.is_object() && j.contains("name") && j["name"].is_string())
            lw.level += " (" + j["name"].get<std::string>() + ")";
        out.push_back(Level(lw, j));
    }
    if (out.empty()) w.Fail("no levels");
    return out;
}

std::vector<LevelData> LoadLevels(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read (missing file?)");
    std::stringstream text;
    text << in.rdbuf();
    return ParseLevels(text.str(), path);
}

}  // namespace Kit
