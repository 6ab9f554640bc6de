#include "Generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/Levels.h"

namespace Ravelo::Packs {

namespace {

using nlohmann::ordered_json;
using Scenes::CityPlace;

constexpr int MaxRound = Game::LevelBounds::MaxLevels;
constexpr int CheckSeconds = 120;  // the clock while a candidate is proven, long enough for any car

struct Kind {
    const char* id;
    const char* name;
    std::vector<const char*> places;  // the places whose ground suits it
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"forward", "Forward bay", {"North car park", "South car park"}},
        {"reverse", "Reverse bay", {"North car park", "South car park"}},
        {"angled", "Angled bay", {"North car park", "South car park"}},
        {"parallel", "Parallel parking", {"High street", "Harbour road"}},
        {"garage", "Garage", {"Garage yard"}},
        {"slalom", "Slalom", {"Loading yard"}},
        {"reverse-turn", "Reverse turn", {"North car park", "South car park"}},
        {"tight-forward", "Tight bay", {"North car park", "South car park"}},
        {"tight-parallel", "Tight parallel", {"High street", "Harbour road"}},
        {"tight-garage", "Tight garage", {"Garage yard"}},
        {"ramp", "Upstairs bay", {"Deck"}},
    };
    return kinds;
}

const Kind* FindKind(const std::string& id) {
    for (const Kind& k : Kinds())
        if (id == k.id) return &k;
    return nullptr;
}

bool Suits(const Kind& kind, const CityPlace& place) {
    return std::find(kind.places.begin(), kind.places.end(), place.name) != kind.places.end();
}

// Figures as the file holds them: centimetres, so that the text is the same wherever it is made.
double Cm(float v) { return std::round(static_cast<double>(v) * 100) / 100; }

constexpr float Pi = 3.14159265358979f;
Engine::Vec2 Forward(float heading) { return {std::sin(heading * Pi / 180), std::cos(heading * Pi / 180)}; }
Engine::Vec2 Right(float heading) { return {std::cos(heading * Pi / 180), -std::sin(heading * Pi / 180)}; }

struct Box {
    Engine::Vec2 center{0};
    float width = 0, length = 0, heading = 0;  // length along the heading

    std::vector<Engine::Vec2> Corners() const {
        const Engine::Vec2 f = Forward(heading) * (length / 2), r = Right(heading) * (width / 2);
        return {center + f + r, center + f - r, center - f + r, center - f - r};
    }
    // Distance from a point to the box (0 inside).
    float Distance(Engine::Vec2 p) const {
        const Engine::Vec2 d = p - center, f = Forward(heading), r = Right(heading);
        const float along = std::max(0.f, std::abs(d.x * f.x + d.y * f.y) - length / 2);
        const float across = std::max(0.f, std::abs(d.x * r.x + d.y * r.y) - width / 2);
        return std::sqrt(along * along + across * across);
    }
};

class Draw {
public:
    Draw(std::uint32_t seed, int n) {
        std::seed_seq seq{seed, static_cast<std::uint32_t>(n), 0x9e3779b9u};
        _engine.seed(seq);
    }
    // Uniform in [lo, hi] on a grid of ten thousand steps: the same on every standard library.
    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(_engine() % 10001) / 10000.f; }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(_engine() % n); }
    bool Chance(int percent) { return static_cast<int>(_engine() % 100) < percent; }

private:
    std::mt19937 _engine;
};

struct Builder {
    ordered_json level = ordered_json::object();
    std::vector<Box> boxes;  // obstacles and the bay, for the props' room and the clear area
    Box bay;
    Engine::Vec2 spawn{0};

    void Spawn(Engine::Vec2 p, float heading = 0) {
        spawn = p;
        level["spawn"] = {{"position", {Cm(p.x), Cm(p.y)}}, {"heading", Cm(heading)}};
    }
    void Bay(Engine::Vec2 p, float heading, float width, float length, float floor = 0) {
        bay = {p, width, length, heading};
        boxes.push_back(bay);
        level["bay"] = {{"position", {Cm(p.x), Cm(p.y)}}, {"heading", Cm(heading)}, {"size", {Cm(width), Cm(length)}}};
        if (floor > 0) level["bay"]["height"] = Cm(floor);
    }
    void Obstacle(const char* kind, Engine::Vec2 p, float width, float height, float length, float heading, float floor = 0) {
        boxes.push_back({p, width, length, heading});
        ordered_json o = {{"kind", kind}, {"position", {Cm(p.x), Cm(p.y)}}, {"size", {Cm(width), Cm(height), Cm(length)}}};
        if (heading != 0) o["heading"] = Cm(heading);
        if (floor > 0) o["height"] = Cm(floor);
        level["obstacles"].push_back(o);
    }
    void Car(Engine::Vec2 p, float heading, float floor = 0) { Obstacle("car", p, 1.8f, 1.4f, 4.4f, heading, floor); }
    void Wall(Engine::Vec2 p, float length, float heading) { Obstacle("wall", p, 0.3f, 1.2f, length, heading); }
    void Cone(Engine::Vec2 p) { Obstacle("cone", p, 0.45f, 0.75f, 0.45f, 0); }

    // A bay in a row of parked cars with a wall at its far end; `far` is +1 when the far end is
    // ahead along the heading, -1 behind.
    void BayRow(Draw& draw, Engine::Vec2 at, float heading, float width, float gap, float far) {
        Bay(at, heading, width, 6.0f);
        const Engine::Vec2 r = Right(heading), f = Forward(heading);
        Car(at + r * gap, heading);
        Car(at - r * gap, heading);
        if (draw.Chance(50)) Car(at + r * (2 * gap), heading);
        if (draw.Chance(50)) Car(at - r * (2 * gap), heading);
        Wall(at + f * (3.6f * far), 10, heading + 90);
    }

    // A few props round the level, clear of its boxes and of the way from the spawn to the bay.
    void Props(Draw& draw, const Scenes::CityRect& clear) {
        static const char* kinds[] = {"cone", "bin", "box", "barrier"};
        Engine::Vec2 lo = spawn, hi = spawn;
        for (const Box& b : boxes)
            if (&b == &boxes.front() || b.width < 1) {  // the bay and the cones mark the way
                lo = {std::min(lo.x, b.center.x), std::min(lo.y, b.center.y)};
                hi = {std::max(hi.x, b.center.x), std::max(hi.y, b.center.y)};
            }
        lo = lo - Engine::Vec2(4);
        hi = hi + Engine::Vec2(4);
        const int count = 2 + static_cast<int>(draw.Below(2));
        for (int i = 0; i < count; ++i)
            for (int attempt = 0; attempt < 30; ++attempt) {
                const Engine::Vec2 p{draw.Between(clear.min.x + 1, clear.max.x - 1), draw.Between(clear.min.y + 1, clear.max.y - 1)};
                if (p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y) continue;
                if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Distance(p) < 2.0f; })) continue;
                boxes.push_back({p, 0.8f, 0.8f, 0});
                level["props"].push_back({{"kind", kinds[draw.Below(4)]}, {"position", {Cm(p.x), Cm(p.y)}}});
                break;
            }
    }

    // Inside the place's clear area, and in the world off every block of buildings.
    bool Fits(const CityPlace& place, const Scenes::CityData& city) const {
        std::vector<Engine::Vec2> points = {spawn};
        for (const Box& b : boxes)
            for (Engine::Vec2 c : b.Corners()) points.push_back(c);
        const Engine::Vec2 f = Forward(place.pose.heading), r = Right(place.pose.heading);
        for (Engine::Vec2 p : points) {
            if (!place.clear.Contains(p)) return false;
            const Engine::Vec2 world = place.pose.position + r * p.x + f * p.y;
            for (const Scenes::CityBlock& block : city.blocks)
                if (block.kind == Scenes::BlockKind::Buildings && city.BlockRect(block.column, block.row).Contains(world))
                    return false;
        }
        return true;
    }
};

// The kinds with a bay in a row of parked cars, whose options may ask a facing or have the car
// parked in the bay pull out first.
bool InARow(const std::string& kind) {
    return kind == "forward" || kind == "tight-forward" || kind == "reverse" || kind == "angled" || kind == "slalom";
}

// The level's options: a share at night, a share that want the car a given way round, and a
// share whose bay is taken by a car that backs out and drives off while the player waits. The
// way it drives is kept clear like the level's boxes (its poses among them).
void Options(const std::string& kind, Draw& d, Builder& b, const Scenes::CityRect& clear) {
    if (d.Chance(25)) b.level["time"] = "night";
    if (!InARow(kind)) return;
    if (d.Chance(30)) b.level["facing"] = d.Chance(50) ? "forward" : "reverse";
    // The slalom's yard is too narrow to drive off across.
    if (kind == "slalom" || !d.Chance(30)) return;
    const Box bay = b.bay;
    // Backs out towards the spawn's side of the row, then drives off along the lane towards the
    // middle of the place, short of the spawn.
    const Engine::Vec2 f = Forward(bay.heading), r = Right(bay.heading);
    const float out = glm::dot(b.spawn - bay.center, f) < 0 ? -1.f : 1.f;
    const float turn = glm::dot(clear.Center() - bay.center, r) < 0 ? -1.f : 1.f;
    const Engine::Vec2 backed = bay.center + f * (out * 5.f);
    const Engine::Vec2 away = backed + f * out + r * (turn * 4.f);
    const Engine::Vec2 gone = away + r * (turn * 6.f);
    const float laneHeading = bay.heading + turn * 90;
    b.Car(bay.center, bay.heading);
    ordered_json path = ordered_json::array();
    for (auto [p, h] : {std::pair{backed, bay.heading}, std::pair{away, laneHeading}, std::pair{gone, laneHeading}}) {
        path.push_back({{"position", {Cm(p.x), Cm(p.y)}}, {"heading", Cm(h)}});
        b.boxes.push_back({p, 1.8f, 4.4f, h});
    }
    b.level["obstacles"].back()["moves"] = {
        {"after", Cm(d.Between(3, 8))}, {"speed", 2}, {"path", path}, {"then", "leave"}};
}

void Build(const std::string& kind, Draw& d, Builder& b) {
    if (kind == "forward" || kind == "tight-forward") {
        const bool tight = kind == "tight-forward";
        b.Spawn({0, 0});
        b.BayRow(d, {d.Between(-2, 6), d.Between(16, 24)}, d.Between(-8, 8), tight ? 2.9f : 3.2f, tight ? 2.7f : 2.9f, 1);
    } else if (kind == "reverse") {
        b.Spawn({0, 0});
        b.BayRow(d, {d.Between(-2, 6), d.Between(-14, -10)}, d.Between(-5, 5), 3.2f, 2.9f, -1);
    } else if (kind == "angled") {
        b.Spawn({-3, 0});
        b.BayRow(d, {d.Between(2.6f, 5.1f), d.Between(14.4f, 18.9f)}, d.Between(35, 55), 3.0f, 2.8f, 1);
    } else if (kind == "parallel" || kind == "tight-parallel") {
        const bool tight = kind == "tight-parallel";
        // The streets' kerb is 4.5 m right of the lane's middle: the wall stands on the road
        // just inside it, the bay 0.2 m from the wall.
        const float length = tight ? 6.8f : 7.5f, width = tight ? 2.5f : 2.6f, wall = 4.32f;
        const float x = wall - 0.15f - 0.2f - width / 2, z = d.Between(13, 20);
        b.Spawn({0, 0});
        b.Bay({x, z}, 0, width, length);
        b.Car({x, z - length / 2 - 2.2f}, 0);
        b.Car({x, z + length / 2 + 2.2f}, 0);
        b.Wall({wall, z}, 40, 0);
    } else if (kind == "garage" || kind == "tight-garage") {
        const float width = kind == "garage" ? 2.7f : 2.5f, x = d.Between(-2, 1.5f), z = d.Between(20, 24);
        b.Spawn({x - 3 + d.Between(-0.5f, 0.5f), 0});
        b.Bay({x, z}, 0, width, 5.6f);
        b.Wall({x - width / 2 - 0.2f, z + 0.1f}, 5.8f, 0);
        b.Wall({x + width / 2 + 0.2f, z + 0.1f}, 5.8f, 0);
        b.Wall({x, z + 3.05f}, width + 0.7f, 90);
    } else if (kind == "slalom") {
        b.Spawn({0, 0});
        const float side = d.Chance(50) ? 1.f : -1.f;
        b.BayRow(d, {d.Between(-1, 1), 44}, 0, 3.0f, 2.8f, 1);
        for (int i = 0; i < 3; ++i) b.Cone({side * (i % 2 ? 1.f : -1.f) * d.Between(0, 1), 10.f + 10.f * static_cast<float>(i)});
    } else if (kind == "ramp") {
        // Up the deck's ramp, narrowed by kerbs, into a bay by the upper floor's far railing,
        // nose first or backed in.
        const float floor = Scenes::DeckShape::Height, x = d.Between(-0.8f, 0.8f), z = d.Between(70.5f, 71.5f);
        b.Spawn({d.Between(-0.5f, 0.5f), 0});
        b.Bay({x, z}, 0, 3.0f, 5.6f, floor);
        if (d.Chance(40)) b.level["facing"] = d.Chance(50) ? "forward" : "reverse";
        b.level["narrowRamp"] = Cm(d.Between(3.0f, 3.8f));
        if (d.Chance(70)) b.Car({x - 3.1f, z}, 0, floor);
        if (d.Chance(70)) b.Car({x + 3.1f, z}, 0, floor);
    } else {  // reverse-turn: back into a bay of a row across the lane, facing out
        // Shifted right so that the far row, across the lane, stays inside the clear area.
        const float dx = d.Between(0.7f, 1.5f), dz = d.Between(-2, 3);
        b.Spawn({dx, 0});
        b.Bay({9 + dx, 17.5f + dz}, 90, 3.0f, 5.6f);
        b.level["facing"] = "reverse";
        for (float z : {11.3f, 14.4f, 20.6f, 23.7f}) b.Car({9 + dx, z + dz}, d.Chance(50) ? 90.f : 270.f);
        for (float z : {12.0f, 17.5f, 23.0f}) b.Car({-6.5f + dx, z + dz}, d.Chance(50) ? 90.f : 270.f);
    }
}

}  // namespace

const std::vector<std::string>& GeneratedKinds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const Kind& k : Kinds()) v.emplace_back(k.id);
        return v;
    }();
    return ids;
}

bool IsGeneratedKind(const std::string& kind) { return FindKind(kind) != nullptr; }

std::string GeneratedKindName(const std::string& kind) {
    const Kind* k = FindKind(kind);
    return k ? k->name : "";
}

bool KindSuits(const std::string& kind, const CityPlace& place) {
    const Kind* k = FindKind(kind);
    return k && Suits(*k, place);
}

std::string CandidateKind(std::uint32_t seed, int n, const std::vector<std::string>& kinds) {
    Draw draw(seed, n);  // as CandidateLevel's first draw
    return kinds[draw.Below(kinds.size())];
}

ordered_json CandidateLevel(std::uint32_t seed, int n, const std::vector<std::string>& kinds,
                            const std::vector<const CityPlace*>& places, const Scenes::CityData& city) {
    Draw draw(seed, n);
    const Kind* kind = FindKind(kinds[draw.Below(kinds.size())]);
    std::vector<const CityPlace*> suited;
    for (const CityPlace* p : places)
        if (kind && Suits(*kind, *p)) suited.push_back(p);
    if (suited.empty()) return nullptr;
    const CityPlace& place = *suited[draw.Below(suited.size())];
    Builder b;
    b.level["name"] = kind->name;
    b.level["place"] = place.name;
    b.level["seconds"] = CheckSeconds;
    b.level["obstacles"] = ordered_json::array();
    b.level["props"] = ordered_json::array();
    Build(kind->id, draw, b);
    Options(kind->id, draw, b, place.clear);
    // Props stand on the ground: none round a bay upstairs.
    if (std::string(kind->id) != "ramp") b.Props(draw, place.clear);
    if (!b.Fits(place, city)) return nullptr;
    return b.level;
}

Generated Generate(std::uint32_t seed, int count, const std::vector<std::string>& kinds,
                   const std::vector<const CityPlace*>& places, const Scenes::CityData& city, const Prove& prove,
                   const std::function<void(const Generated&)>& round) {
    Generated g;
    const int most = count * 10 + 20;
    while (static_cast<int>(g.kept.size()) < count && g.tried < most) {
        const int want = count - static_cast<int>(g.kept.size());
        ordered_json file = {{"levels", ordered_json::array()}};
        for (int batch = std::min(MaxRound, std::max(4, want * 2)); batch > 0 && g.tried < most; ++g.tried) {
            ordered_json level = CandidateLevel(seed, g.tried, kinds, places, city);
            if (level.is_null()) continue;
            file["levels"].push_back(std::move(level));
            --batch;
        }
        if (file["levels"].empty()) break;
        std::vector<Proof> proofs;
        if (!prove(file, proofs)) {
            g.failed = true;
            return g;
        }
        for (std::size_t i = 0; i < proofs.size() && static_cast<int>(g.kept.size()) < count; ++i)
            if (proofs[i].passed) {
                Proof p = proofs[i];
                p.difficulty = std::round(p.difficulty * 10) / 10;
                g.kept.push_back({file["levels"][i], p});
            }
        if (round) round(g);
    }
    return g;
}

std::string PackText(std::uint32_t seed, const std::string& command, std::vector<Kept> kept) {
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.proof.difficulty < b.proof.difficulty; });
    // One level a line, its fields in the order of the shipped file.
    std::string text = "{\"generator\": " + ordered_json{{"seed", seed}, {"command", command}}.dump() + ",\n \"levels\": [\n";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const ordered_json& from = kept[i].level;
        // Built by appends: GCC 12 warns falsely of an overlap on "s" + a temporary.
        std::string id = "s";
        id.append(std::to_string(seed)).append("-").append(std::to_string(i + 1));
        ordered_json level = {{"id", id},
                              {"name", from["name"].get<std::string>() + " " + std::to_string(i + 1)},
                              {"place", from["place"]},
                              // Twice the slowest car's autopilot time and fifteen seconds more:
                              // a player needs room the autopilot does not.
                              {"seconds", std::min(3600, static_cast<int>(std::ceil(kept[i].proof.slowestSeconds * 2 + 15)))},
                              {"reward", std::min(1000, 200 + 50 * static_cast<int>(std::lround(kept[i].proof.difficulty)))},
                              {"spawn", from["spawn"]},
                              {"bay", from["bay"]}};
        for (const char* option : {"facing", "time", "narrowRamp"})
            if (from.contains(option)) level[option] = from[option];
        level["obstacles"] = from["obstacles"];
        level["props"] = from["props"];
        text += "  " + level.dump() + (i + 1 < kept.size() ? ",\n" : "\n");
    }
    text += "]}\n";
    return text;
}

}  // namespace Ravelo::Packs
