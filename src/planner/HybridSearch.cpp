#include <ompl/base/spaces/ReedsSheppStateSpace.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <queue>
#include <unordered_map>

#include "planner/Footprints.h"
#include "planner/Plan.h"

namespace Planner {

namespace {

namespace ob = ompl::base;
using Engine::Vec2;
constexpr float Pi = 3.14159265358979f;

// The search's grid and moves. A move is an arc of StepLength at one of the steering shares,
// forward or back; a cell holds one expanded node.
constexpr float Cell = 0.35f;
constexpr int HeadingBins = 72;
constexpr float StepLength = 0.7f;
constexpr float Steering[] = {-1.f, -0.5f, 0.f, 0.5f, 1.f};
// The search turns at this share of the full lock, so the tracker keeps some lock in hand to
// correct its error.
constexpr float LockShare = 0.85f;
// Collision samples along a move or a shot, metres apart; the margin covers the car's corners
// between two samples.
constexpr float CheckSpacing = 0.08f;
// Within this distance of the start (metres, the car's centre) the margin is what the car has
// where it stands.
constexpr float StartRoom = 1.5f;
// Poses of the finished plan, metres apart.
constexpr float PoseSpacing = 0.05f;
// The costs, in metres of driving: a reverse metre costs more than a forward one, and every
// change of direction costs as much as a long detour, so the search prefers fewer of them.
constexpr float ReverseFactor = 1.3f;
constexpr float SwitchCost = 10.f;
constexpr float SteerCost = 0.1f;      // per metre at full lock
constexpr float SteerChangeCost = 0.3f;  // per full swing of the wheel between two moves
// The heuristic's weight: above 1 finds a plan sooner, a little longer than the best.
constexpr float HeuristicWeight = 1.6f;
// Shots to the bay are tried from every node this close to it (metres of shot), from every
// tenth node beyond.
constexpr float ShotReach = 10.f;
// Farther than this from the bay (metres on the grid), the grid alone guides the search: the
// Reeds-Shepp length, which sees the turns, is costly to work out and matters near the bay.
constexpr float RsReach = 12.f;
// Once a way in is known, the search looks this many nodes further for a cheaper one.
constexpr int SearchOnAfterFound = 300;
// Metres apart the bay's goal poses lie forward and back of its centre, each at least GoalSlack
// inside the bay's end.
constexpr float GoalShift = 0.3f;
constexpr float GoalSlack = 0.2f;
// The grid of the heuristic that sees the walls. A cell is open when its centre is farther from
// every box than half the car's width less GridSlack: the centre of a footprint clear of every
// box is at least half the width away from all of them, and the slack keeps the cells nearest
// to every pose of a feasible path open and joined, so a start the grid cannot join to the bay
// has no way in.
constexpr float GridCell = 0.3f;
constexpr float GridSlack = 0.25f;
// Room: a way that passes closer to a box than RoomWanted costs up to RoomCost more a metre, so
// the search keeps away from walls where it can and the tracker's error has room.
constexpr float RoomWanted = 0.5f;
constexpr float RoomCost = 2.f;

// The rear axle's pose: the car turns about it. Heading as in the level file, in radians.
struct Axle {
    float x = 0, z = 0, h = 0;
};

class Curves final : public ob::ReedsSheppStateSpace {
public:
    explicit Curves(double radius) : ReedsSheppStateSpace(radius) {}
    using ReedsSheppStateSpace::interpolate;
    double Radius() const { return rho_; }
};

// OMPL's plane: x and z become x and y; its angle runs from +x towards +y, ours from +z to +x.
void ToOmpl(const Axle& a, ob::State* s) {
    auto* st = s->as<ob::SE2StateSpace::StateType>();
    st->setXY(a.x, a.z);
    // In double: a float pi lies just outside OMPL's bounds of the angle.
    st->setYaw(std::remainder(M_PI / 2 - static_cast<double>(a.h), 2 * M_PI));
}

Axle FromOmpl(const ob::State* s) {
    const auto* st = s->as<ob::SE2StateSpace::StateType>();
    return {static_cast<float>(st->getX()), static_cast<float>(st->getY()), Pi / 2 - static_cast<float>(st->getYaw())};
}

// The processor time this thread has spent, seconds: the budget counts the search's own work,
// so a busy machine (a check of every pair, one per core) slows it without failing it.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

float Wrap(float h) {
    h = std::fmod(h, 2 * Pi);
    return h < 0 ? h + 2 * Pi : h;
}

// Drives the rear axle `s` metres (negative: backwards) on a curvature (positive turns right).
Axle Drive(const Axle& a, float curvature, float s) {
    if (std::abs(curvature) < 1e-6f) return {a.x + s * std::sin(a.h), a.z + s * std::cos(a.h), a.h};
    const float h1 = a.h + curvature * s;
    return {a.x + (std::cos(a.h) - std::cos(h1)) / curvature, a.z + (std::sin(h1) - std::sin(a.h)) / curvature, h1};
}

class Search {
public:
    Search(const Problem& p, const PlanOptions& o)
        : _p(p), _o(o), _walls(p), _half(p.car.wheelBase / 2),
          _curvature(std::tan(Radians(p.car.maxSteerAngle * LockShare)) / p.car.wheelBase),
          _curves(1 / _curvature), _from(_curves.allocState()), _to(_curves.allocState()), _at(_curves.allocState()) {}
    ~Search() {
        _curves.freeState(_from);
        _curves.freeState(_to);
        _curves.freeState(_at);
    }

    Plan Run();

private:
    struct Node {
        Axle axle;
        float g = 0, f = 0;
        int parent = -1;
        int dir = 0;      // +1 forward, -1 back, 0 at the start
        int steer = 2;    // index into Steering
        int shot = -1;    // a way in: the index of its shot
    };
    struct Shot {
        ob::ReedsSheppStateSpace::ReedsSheppPath path;
        Axle goal;
    };
    struct Open {
        float f;
        int node;
        bool operator<(const Open& o) const { return f > o.f; }
    };

    Vec2 Center(const Axle& a) const { return {a.x + _half * std::sin(a.h), a.z + _half * std::cos(a.h)}; }
    bool Hits(const Axle& a) const {
        const Vec2 c = Center(a);
        const float margin = glm::length(c - _p.start.position) < StartRoom ? _startMargin : _p.car.margin;
        return _walls.Collides(c, a.h, margin);
    }
    std::int64_t Key(const Axle& a) const {
        const auto ix = static_cast<std::int64_t>(std::floor((a.x - _p.boundsMin.x) / Cell));
        const auto iz = static_cast<std::int64_t>(std::floor((a.z - _p.boundsMin.y) / Cell));
        const auto ih = static_cast<std::int64_t>(Wrap(a.h) / (2 * Pi) * HeadingBins) % HeadingBins;
        return (ix * 100000 + iz) * HeadingBins + ih;
    }
    void BuildGrid();
    float GridDistance(Vec2 p) const;
    // The distance from the point to the nearest box, interpolated on the grid.
    float RoomAt(Vec2 p) const;
    // The extra cost a metre of the car's footprint standing at the pose, from the room round it.
    float Crowding(const Axle& a) const;
    float Heuristic(const Axle& a);
    // The cheapest collision-free shot from the node to a goal, if cheaper than `below`.
    std::optional<std::pair<Shot, float>> TryShot(const Node& n, float below);
    float ShotCost(const Shot& s, int dir) const;
    Plan Finish(int goalNode, Plan::Outcome outcome);

    const Problem& _p;
    PlanOptions _o;
    Footprints _walls;
    float _half;
    float _curvature;
    float _startMargin = 0;  // the margin near the start
    Curves _curves;
    ob::State *_from, *_to, *_at;
    std::vector<Axle> _goals;
    std::size_t _centreGoals = 0;  // the first goals, at the bay's centre
    std::vector<Node> _nodes;
    std::vector<Shot> _shots;
    // Distance from the bay to each cell of the grid round obstacles inflated by half the
    // car's width: a lower bound of the way there that sees the walls.
    std::vector<float> _grid;
    std::vector<float> _room;
    int _gridW = 0, _gridH = 0;
    double _started = 0;
    int _expansions = 0;
};

void Search::BuildGrid() {
    _gridW = static_cast<int>(std::ceil((_p.boundsMax.x - _p.boundsMin.x) / GridCell)) + 1;
    _gridH = static_cast<int>(std::ceil((_p.boundsMax.y - _p.boundsMin.y) / GridCell)) + 1;
    const float inf = std::numeric_limits<float>::infinity();
    _grid.assign(static_cast<std::size_t>(_gridW * _gridH), inf);
    std::vector<char> blocked(_grid.size());
    _room.resize(_grid.size());
    const float inflate = std::max(0.f, _p.car.size.x / 2 - GridSlack);
    for (int j = 0; j < _gridH; ++j)
        for (int i = 0; i < _gridW; ++i) {
            const auto c = static_cast<std::size_t>(j * _gridW + i);
            _room[c] = _walls.PointClearance(_p.boundsMin + Vec2(i, j) * GridCell, std::max(inflate, RoomWanted) + 0.5f);
            blocked[c] = _room[c] <= inflate;
        }
    const Vec2 g = (_p.bay.position - _p.boundsMin) / GridCell;
    const int gi = static_cast<int>(std::lround(g.x)), gj = static_cast<int>(std::lround(g.y));
    if (gi < 0 || gj < 0 || gi >= _gridW || gj >= _gridH) return;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const auto start = static_cast<std::size_t>(gj * _gridW + gi);
    _grid[start] = 0;
    blocked[start] = 0;
    open.push({0.f, static_cast<int>(start)});
    while (!open.empty()) {
        auto [d, c] = open.top();
        open.pop();
        if (d > _grid[static_cast<std::size_t>(c)]) continue;
        const int ci = c % _gridW, cj = c / _gridW;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int ni = ci + di, nj = cj + dj;
                if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= _gridW || nj >= _gridH) continue;
                const auto n = static_cast<std::size_t>(nj * _gridW + ni);
                if (blocked[n]) continue;
                const float nd = d + GridCell * (di != 0 && dj != 0 ? 1.4142f : 1.f);
                if (nd < _grid[n]) {
                    _grid[n] = nd;
                    open.push({nd, static_cast<int>(n)});
                }
            }
    }
}

float Search::GridDistance(Vec2 p) const {
    const Vec2 g = (p - _p.boundsMin) / GridCell;
    const int i = std::clamp(static_cast<int>(std::lround(g.x)), 0, _gridW - 1);
    const int j = std::clamp(static_cast<int>(std::lround(g.y)), 0, _gridH - 1);
    return _grid[static_cast<std::size_t>(j * _gridW + i)];
}

float Search::RoomAt(Vec2 p) const {
    const Vec2 g = glm::clamp((p - _p.boundsMin) / GridCell, Vec2(0), Vec2(_gridW - 1.001f, _gridH - 1.001f));
    const int i = static_cast<int>(g.x), j = static_cast<int>(g.y);
    const float u = g.x - i, v = g.y - j;
    auto at = [&](int di, int dj) { return _room[static_cast<std::size_t>((j + dj) * _gridW + i + di)]; };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), u), glm::mix(at(0, 1), at(1, 1), u), v);
}

float Search::Crowding(const Axle& a) const {
    const Vec2 c = Center(a);
    const Vec2 x{std::cos(a.h), -std::sin(a.h)}, z{std::sin(a.h), std::cos(a.h)};
    const Vec2 half = _p.car.size / 2.f;
    float room = RoomWanted;
    for (float sz : {-1.f, -0.5f, 0.f, 0.5f, 1.f})
        for (float sx : {-1.f, 1.f}) room = std::min(room, RoomAt(c + x * (sx * half.x) + z * (sz * half.y)));
    for (float sz : {-1.f, 1.f}) room = std::min(room, RoomAt(c + z * (sz * half.y)));
    return RoomCost * (1 - room / RoomWanted);
}

float Search::Heuristic(const Axle& a) {
    const float grid = GridDistance(Center(a));
    if (!std::isinf(grid) && grid > RsReach) return grid;
    ToOmpl(a, _from);
    float best = std::numeric_limits<float>::max();
    const std::size_t n = _centreGoals > 0 ? _centreGoals : _goals.size();
    for (std::size_t i = 0; i < n; ++i) {
        ToOmpl(_goals[i], _to);
        best = std::min(best, static_cast<float>(_curves.distance(_from, _to)));
    }
    return std::isinf(grid) ? best : std::max(best, grid);
}

float Search::ShotCost(const Shot& s, int dir) const {
    float cost = 0;
    int last = dir;
    for (int i = 0; i < 5; ++i) {
        const float len = static_cast<float>(s.path.length_[i] * _curves.Radius());
        if (std::abs(len) < 1e-4f) continue;
        const int d = len > 0 ? 1 : -1;
        if (last != 0 && d != last) cost += SwitchCost;
        last = d;
        cost += std::abs(len) * (d < 0 ? ReverseFactor : 1.f);
        if (s.path.type_[i] != ob::ReedsSheppStateSpace::RS_STRAIGHT) cost += SteerCost * std::abs(len);
    }
    return cost;
}

std::optional<std::pair<Search::Shot, float>> Search::TryShot(const Node& n, float below) {
    std::optional<std::pair<Shot, float>> best;
    ToOmpl(n.axle, _from);
    // The centre first; the poses forward and back of it only when no shot reaches the centre.
    for (std::size_t i = 0; i < _goals.size(); ++i) {
        if (i == _centreGoals && best) break;
        const Axle& goal = _goals[i];
        ToOmpl(goal, _to);
        Shot shot{_curves.reedsShepp(_from, _to), goal};
        const float cost = ShotCost(shot, n.dir);
        if (n.g + cost >= below || (best && cost >= best->second)) continue;
        const float length = static_cast<float>(shot.path.length() * _curves.Radius());
        const int samples = std::max(1, static_cast<int>(std::ceil(length / CheckSpacing)));
        bool free = true;
        float crowding = 0;
        // From the bay back: a shot that fails mostly fails there.
        for (int i = samples; i >= 1 && free; --i) {
            _curves.interpolate(_from, shot.path, static_cast<double>(i) / samples, _at);
            const Axle at = FromOmpl(_at);
            free = !Hits(at);
            if (free && i % 3 == 0) crowding += Crowding(at) * 3 * length / samples;
        }
        // And where it changes direction, which the even samples step over: the car goes
        // farthest there.
        double done = 0;
        for (int i = 0; i < 4 && free; ++i) {
            done += std::abs(shot.path.length_[i]);
            if (done >= shot.path.length()) break;
            _curves.interpolate(_from, shot.path, done / shot.path.length(), _at);
            free = !Hits(FromOmpl(_at));
        }
        if (free && n.g + cost + crowding < below && (!best || cost + crowding < best->second))
            best = std::make_pair(shot, cost + crowding);
    }
    return best;
}

Plan Search::Run() {
    _started = ThreadSeconds();
    const float startH = Radians(_p.start.heading);
    const Vec2 startCenter = _p.start.position;
    const Axle start{startCenter.x - _half * std::sin(startH), startCenter.y - _half * std::cos(startH), startH};
    if (_p.facing == Problem::Facing::Heading) {
        // Turned in the bay, the footprint's corners reach farther across and along it.
        const float t = Radians(_p.facingTurn), c = std::abs(std::cos(t)), si = std::abs(std::sin(t));
        const Vec2 reach{c * _p.car.size.x + si * _p.car.size.y, si * _p.car.size.x + c * _p.car.size.y};
        if (reach.x > _p.baySize.x || reach.y > _p.baySize.y) return Finish(-1, Plan::Outcome::CarTooLarge);
    } else if (_p.car.size.x > _p.baySize.x || _p.car.size.y > _p.baySize.y) {
        return Finish(-1, Plan::Outcome::CarTooLarge);
    }
    if (_walls.Collides(startCenter, startH, 0)) return Finish(-1, Plan::Outcome::StartBlocked);
    // A car that stands closer to a box than the margin plans its first metre or so with the
    // room it has.
    _startMargin = std::min(_p.car.margin, std::max(0.f, _walls.Clearance(startCenter, startH) - 0.005f));
    // The bay's centre, facing either way (or the way the level wants); then, for the shots
    // that cannot reach it, a little forward and back of it, each GoalSlack inside the bay's ends
    // at least.
    const float slack = (_p.baySize.y - _p.car.size.y) / 2;
    std::vector<float> shifts{0.f};
    for (float shift = GoalShift; shift <= slack - GoalSlack; shift += GoalShift) shifts.insert(shifts.end(), {shift, -shift});
    // A heading the level names: the bay's centre alone, turned as it wants.
    if (_p.facing == Problem::Facing::Heading) shifts = {0.f};
    for (float along : shifts) {
        for (float turn : {0.f, Pi}) {
            if ((turn == 0 && _p.facing == Problem::Facing::Reverse) || (turn != 0 && _p.facing == Problem::Facing::Forward))
                continue;
            if (turn != 0 && _p.facing == Problem::Facing::Heading) continue;
            const float h = Radians(_p.bay.heading + (_p.facing == Problem::Facing::Heading ? _p.facingTurn : 0.f)) + turn;
            const Vec2 c = _p.bay.position + Vec2(std::sin(h), std::cos(h)) * along;
            const Axle goal{c.x - _half * std::sin(h), c.y - _half * std::cos(h), h};
            if (!Hits(goal)) _goals.push_back(goal);
        }
        if (along == 0) _centreGoals = _goals.size();
    }
    if (_goals.empty()) return Finish(-1, Plan::Outcome::NoWay);
    BuildGrid();
    if (std::isinf(GridDistance(startCenter))) return Finish(-1, Plan::Outcome::NoWay);

    std::priority_queue<Open> open;
    std::unordered_map<std::int64_t, float> bestG;
    std::unordered_map<std::int64_t, char> closed;
    bestG.reserve(1 << 14);
    closed.reserve(1 << 14);
    _nodes.push_back({start, 0, Heuristic(start) * HeuristicWeight});
    open.push({_nodes[0].f, 0});
    float bestWay = std::numeric_limits<float>::max();
    int wayNode = -1, foundAt = 0;

    while (!open.empty()) {
        if ((_expansions & 31) == 0) {
            const double spent = ThreadSeconds() - _started;
            if (spent > _o.budgetSeconds) return Finish(wayNode, wayNode >= 0 ? Plan::Outcome::Found : Plan::Outcome::OutOfTime);
        }
        const int at = open.top().node;
        open.pop();
        if (_nodes[static_cast<std::size_t>(at)].shot >= 0) return Finish(at, Plan::Outcome::Found);
        const Node node = _nodes[static_cast<std::size_t>(at)];
        const std::int64_t key = Key(node.axle);
        if (closed.count(key)) continue;
        closed.emplace(key, 1);
        ++_expansions;
        if (wayNode >= 0 && _expansions - foundAt > SearchOnAfterFound) break;

        const float reach = node.f / HeuristicWeight - node.g;
        if (reach < ShotReach || _expansions % 10 == 1)
            if (auto shot = TryShot(node, bestWay)) {
                _shots.push_back(shot->first);
                Node way = node;
                way.parent = at;
                way.g = node.g + shot->second;
                way.f = way.g;
                way.shot = static_cast<int>(_shots.size()) - 1;
                if (wayNode < 0) foundAt = _expansions;
                bestWay = way.g;
                _nodes.push_back(way);
                wayNode = static_cast<int>(_nodes.size()) - 1;
                open.push({way.f, wayNode});
            }

        for (int dir : {1, -1})
            for (int s = 0; s < 5; ++s) {
                const float k = Steering[s] * _curvature;
                Axle next = node.axle;
                bool hit = false;
                const int samples = static_cast<int>(std::ceil(StepLength / CheckSpacing));
                for (int i = 1; i <= samples && !hit; ++i) {
                    next = Drive(node.axle, k, dir * StepLength * static_cast<float>(i) / samples);
                    hit = Hits(next);
                }
                if (hit) continue;
                next.h = Wrap(next.h);
                const std::int64_t nk = Key(next);
                if (closed.count(nk)) continue;
                float g = node.g + StepLength * (dir < 0 ? ReverseFactor : 1.f) + SteerCost * std::abs(Steering[s]) * StepLength +
                          SteerChangeCost * std::abs(Steering[s] - Steering[node.steer]) / 2;
                if (node.dir != 0 && node.dir != dir) g += SwitchCost;
                g += Crowding(next) * StepLength;
                auto it = bestG.find(nk);
                if (it != bestG.end() && it->second <= g) continue;
                bestG[nk] = g;
                Node child{next, g, g + HeuristicWeight * Heuristic(next), at, dir, s};
                _nodes.push_back(child);
                open.push({child.f, static_cast<int>(_nodes.size()) - 1});
            }
    }
    return Finish(wayNode, wayNode >= 0 ? Plan::Outcome::Found : Plan::Outcome::NoWay);
}

Plan Search::Finish(int goalNode, Plan::Outcome outcome) {
    Plan plan;
    plan.outcome = outcome;
    plan.expansions = _expansions;
    if (goalNode >= 0) {
        // The moves from the start, then the shot, as (direction, pose) samples.
        std::vector<int> chain;
        for (int n = _nodes[static_cast<std::size_t>(goalNode)].parent; n >= 0; n = _nodes[static_cast<std::size_t>(n)].parent)
            chain.push_back(n);
        std::reverse(chain.begin(), chain.end());
        auto add = [&](const Axle& a, int dir) {
            const GroundPose pose{Center(a), Degrees(a.h)};
            if (plan.segments.empty() || plan.segments.back().reverse != (dir < 0)) {
                Segment seg;
                seg.reverse = dir < 0;
                if (!plan.segments.empty()) seg.poses.push_back(plan.segments.back().poses.back());
                else seg.poses.push_back({_p.start.position, _p.start.heading});
                plan.segments.push_back(std::move(seg));
            }
            Segment& seg = plan.segments.back();
            seg.length += glm::length(pose.position - seg.poses.back().position);
            seg.poses.push_back(pose);
        };
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const Node& n = _nodes[static_cast<std::size_t>(chain[i])];
            const Axle from = _nodes[static_cast<std::size_t>(n.parent)].axle;
            const int samples = static_cast<int>(std::ceil(StepLength / PoseSpacing));
            for (int j = 1; j <= samples; ++j)
                add(Drive(from, Steering[n.steer] * _curvature, n.dir * StepLength * static_cast<float>(j) / samples), n.dir);
        }
        const Node& way = _nodes[static_cast<std::size_t>(goalNode)];
        const Shot& shot = _shots[static_cast<std::size_t>(way.shot)];
        ToOmpl(way.axle, _from);
        const double total = shot.path.length();
        double done = 0;
        for (int i = 0; i < 5; ++i) {
            const double len = shot.path.length_[i];
            if (std::abs(len) < 1e-6) continue;
            const int dir = len > 0 ? 1 : -1;
            const int samples = std::max(1, static_cast<int>(std::ceil(std::abs(len) * _curves.Radius() / PoseSpacing)));
            for (int j = 1; j <= samples; ++j) {
                _curves.interpolate(_from, shot.path, (done + std::abs(len) * j / samples) / total, _at);
                add(FromOmpl(_at), dir);
            }
            done += std::abs(len);
        }
        // The last pose is the goal itself, not the samples' rounding of it.
        plan.segments.back().poses.back() = {Center(shot.goal), Degrees(shot.goal.h)};
        plan.clearance = std::numeric_limits<float>::max();
        for (const Segment& s : plan.segments) {
            plan.length += s.length;
            for (const GroundPose& pose : s.poses)
                plan.clearance = std::min(plan.clearance, _walls.Clearance(pose.position, Radians(pose.heading)));
        }
    }
    plan.seconds = ThreadSeconds() - _started;
    return plan;
}

}  // namespace

CarShape CarShape::Of(const Kit::CarSettings& car, float margin) {
    CarShape s;
    s.size = {car.size.x, car.size.z};
    s.wheelBase = car.wheelBase;
    s.maxSteerAngle = car.maxSteerAngle;
    s.margin = margin;
    return s;
}

float CarShape::TurnRadius() const { return wheelBase / std::tan(Radians(maxSteerAngle * LockShare)); }

std::string Plan::Describe() const {
    switch (outcome) {
        case Outcome::Found: return "found";
        case Outcome::NoWay: return "no way in";
        case Outcome::OutOfTime: return "no plan in time";
        case Outcome::StartBlocked: return "the car stands in an obstacle";
        case Outcome::CarTooLarge: return "the car does not fit the bay";
    }
    return "";
}

Plan PlanPath(const Problem& problem, const PlanOptions& options) { return Search(problem, options).Run(); }

}  // namespace Planner
