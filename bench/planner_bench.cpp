// The planner on the shipped levels, one level for one car a run: the hybrid search the game
// uses, and for comparison OMPL's sampling planner (bidirectional trees of Reeds-Shepp curves)
// on the same footprint test, its path shortened by OMPL's simplifier. The problems are read off the play scene, built headless once per
// pair before any timing. Counters: direction changes, length, and for the sampler the share
// of runs that found a way within the same one-second budget.
//   build/bench/planner_bench --benchmark_filter=Hybrid --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <ompl/base/ScopedState.h>
#include <ompl/base/goals/GoalStates.h>
#include <ompl/base/spaces/ReedsSheppStateSpace.h>
#include <ompl/geometric/SimpleSetup.h>
#include <ompl/geometric/planners/rrt/RRTConnect.h>
#include <ompl/util/Console.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "LevelsTool.h"
#include "content/Content.h"
#include "planner/Footprints.h"
#include "planner/Plan.h"

namespace {

namespace ob = ompl::base;
namespace og = ompl::geometric;
constexpr float Pi = 3.14159265f;

const Planner::Problem& ProblemOf(int level, int car) {
    static std::map<std::pair<int, int>, Planner::Problem> problems;
    auto it = problems.find({level, car});
    if (it == problems.end()) {
        std::string why;
        auto p = App::LevelProblemOf(level, car, why);
        if (!p) {
            std::cerr << "level " << level + 1 << ", car " << car << ": " << why << '\n';
            std::exit(1);
        }
        it = problems.emplace(std::make_pair(level, car), *p).first;
    }
    return it->second;
}

void Hybrid(benchmark::State& state, int level, int car) {
    const Planner::Problem& p = ProblemOf(level, car);
    Planner::Plan plan;
    for (auto _ : state) plan = Planner::PlanPath(p);
    state.counters["found"] = plan.Found();
    state.counters["changes"] = plan.DirectionChanges();
    state.counters["length"] = plan.length;
}

// The rear axle's pose of a centre pose, in OMPL's plane (x, z as x, y; its angle from +x).
void Axle(const Planner::Problem& p, Planner::GroundPose pose, ob::State* s) {
    const float h = Planner::Radians(pose.heading);
    auto* st = s->as<ob::SE2StateSpace::StateType>();
    st->setXY(pose.position.x - p.car.wheelBase / 2 * std::sin(h), pose.position.y - p.car.wheelBase / 2 * std::cos(h));
    st->setYaw(std::remainder(M_PI / 2 - static_cast<double>(h), 2 * M_PI));
}

void Sampled(benchmark::State& state, int level, int car) {
    const Planner::Problem& p = ProblemOf(level, car);
    ompl::msg::setLogLevel(ompl::msg::LOG_NONE);
    auto space = std::make_shared<ob::ReedsSheppStateSpace>(p.car.TurnRadius());
    ob::RealVectorBounds bounds(2);
    bounds.setLow(0, p.boundsMin.x);
    bounds.setLow(1, p.boundsMin.y);
    bounds.setHigh(0, p.boundsMax.x);
    bounds.setHigh(1, p.boundsMax.y);
    space->setBounds(bounds);
    const Planner::Footprints walls(p);
    const float half = p.car.wheelBase / 2;
    int found = 0, runs = 0;
    double changes = 0, length = 0;
    for (auto _ : state) {
        og::SimpleSetup setup(space);
        setup.setStateValidityChecker([&](const ob::State* s) {
            const auto* st = s->as<ob::SE2StateSpace::StateType>();
            const float h = Pi / 2 - static_cast<float>(st->getYaw());
            const Engine::Vec2 c{static_cast<float>(st->getX()) + half * std::sin(h), static_cast<float>(st->getY()) + half * std::cos(h)};
            return !walls.Collides(c, h, p.car.margin);
        });
        auto si = setup.getSpaceInformation();
        si->setStateValidityCheckingResolution(0.08 / space->getMaximumExtent());
        ob::ScopedState<> start(space), goal(space);
        Axle(p, p.start, start.get());
        space->enforceBounds(start.get());
        setup.setStartState(start);
        auto goals = std::make_shared<ob::GoalStates>(si);
        for (float turn : {0.f, 180.f}) {
            Axle(p, {p.bay.position, p.bay.heading + turn}, goal.get());
            space->enforceBounds(goal.get());
            if (si->isValid(goal.get())) goals->addState(goal);
        }
        setup.setGoal(goals);
        setup.setPlanner(std::make_shared<og::RRTConnect>(si));
        ++runs;
        if (setup.solve(1.0) == ob::PlannerStatus::EXACT_SOLUTION) {
            ++found;
            // Its shortcuts, as a user of the sampler would run them, count in its time.
            setup.simplifySolution(0.25);
            og::PathGeometric& path = setup.getSolutionPath();
            // Direction changes: within each Reeds-Shepp piece and where two pieces meet.
            int last = 0;
            for (std::size_t i = 1; i < path.getStateCount(); ++i) {
                const auto rs = space->reedsShepp(path.getState(i - 1), path.getState(i));
                for (double l : rs.length_) {
                    if (std::abs(l) < 1e-6) continue;
                    const int d = l > 0 ? 1 : -1;
                    if (last != 0 && d != last) changes += 1;
                    last = d;
                }
                length += rs.length() * p.car.TurnRadius();
            }
        }
    }
    state.counters["found"] = static_cast<double>(found) / runs;
    state.counters["changes"] = found ? changes / found : 0;
    state.counters["length"] = found ? length / found : 0;
}

}  // namespace

// Every level with every car of the catalogue, registered once the app has named its data
// folder.
int main(int argc, char** argv) {
    const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    const int cars = static_cast<int>(content.cars.cars.size());
    for (int level = 0; level < content.LevelCount(); ++level)
        for (int car = 0; car < cars; ++car) {
            const std::string name = "/level:" + std::to_string(level + 1) + "/car:" + std::to_string(car);
            benchmark::RegisterBenchmark(("Hybrid" + name).c_str(), Hybrid, level, car)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Sampled" + name).c_str(), Sampled, level, car)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
