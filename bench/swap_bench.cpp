// The scene swaps of the game headless, each timed frame by frame: a level's retry and its
// continue to the next level (the kit's buttons), the garage to the career's play scene and to
// free drive (the router's animated switch), and the play scene back to the garage. A row's time
// is the worst frame of the swap, from the frame that asks for it until the new scene has run its
// first frames; `mean_ms` is the mean frame over the same span, and `cpu_worst_ms` the worst
// frame by the game thread's processor time (what a busy machine's waits leave out). The labels
// are the goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "content/Content.h"
#include "flow/SceneEnum.h"
#include "flow/SceneTransition.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/kit/LevelActions.h"
#include "scenes/game/Registry.h"
#include "state/PrefKeys.h"
#include "testing/Harness.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace Scenes = Ravelo::Scenes;
namespace State = Ravelo::State;

const Ravelo::Content& GameContent() {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

// After the new scene is active: frames enough for its start pass, the car's arrival and the
// opening animation's first frames.
constexpr int FramesAfter = 10;
// Longest a swap may take to bring its scene, frames (the closing animation included).
constexpr int MaxFrames = 600;

// The game thread's processor time, milliseconds.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Game {
    Engine::Harness h;
    Game() {
        Scenes::RegisterGameScenes(h.runtime(), GameContent());
        h.prefs().WriteInt(std::string(State::FirstOnline.name), 1);  // no free drive forced on a new player
        h.runtime().Start(Scenes::FirstScene);
        h.FramesUntil([&] { return h.runtime().ActiveSceneName() == "Garage"; });
        h.Frames(30);
    }

    void Mode(Scenes::SceneEnum mode) { h.prefs().WriteText(std::string(State::CurrentScene.name), Scenes::ToText(mode)); }

    // Runs `ask` in a frame's place, then frames until `scene` is active and FramesAfter more.
    // Adds every frame's time to the totals, the first being the asking frame's.
    void Swap(const std::function<void()>& ask, const char* scene, double& worst, double& cpuWorst, double& total,
              int& frames) {
        const int generation = h.runtime().SceneGeneration();
        bool asked = false;
        int after = -1;
        for (int i = 0; i < MaxFrames && after < FramesAfter; ++i) {
            const auto start = Clock::now();
            const double cpuStart = ThreadMs();
            if (!asked) {
                ask();
                asked = true;
            }
            h.runtime().Step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worst = std::max(worst, ms);
            cpuWorst = std::max(cpuWorst, ThreadMs() - cpuStart);
            total += ms;
            ++frames;
            if (after >= 0) ++after;
            else if (h.runtime().SceneGeneration() != generation && h.runtime().ActiveSceneName() == scene) after = 0;
        }
    }
};

void Report(benchmark::State& state, double total, int frames, const std::vector<double>& cpuWorst,
            const char* goal) {
    std::vector<double> sorted = cpuWorst;
    std::sort(sorted.begin(), sorted.end());
    state.counters["cpu_worst_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];  // the median swap's
    state.counters["mean_ms"] = frames > 0 ? total / frames : 0;
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.SetLabel(goal);
}

// A swap from a settled scene: `setup` brings the game there (not timed), `ask` asks for the swap.
void Timed(benchmark::State& state, const std::function<void(Game&)>& setup, const std::function<void()>& ask,
           const char* scene, const char* goal) {
    Game game;
    double total = 0;
    int frames = 0;
    std::vector<double> cpuWorst;
    for (auto _ : state) {
        state.PauseTiming();
        setup(game);
        state.ResumeTiming();
        double worst = 0, cpu = 0;
        game.Swap(ask, scene, worst, cpu, total, frames);
        state.SetIterationTime(worst / 1000);
        cpuWorst.push_back(cpu);
    }
    Report(state, total, frames, cpuWorst, goal);
}

// Into the career's first level from wherever the game stands, settled there.
void ToLevel(Game& g, int level) {
    g.h.prefs().WriteInt("LevelID", level);
    g.Mode(Scenes::SceneEnum::Levels);
    if (g.h.runtime().ActiveSceneName() == "City") Kit::RetryLevel();
    else Scenes::SceneTransition::SwitchScene(Scenes::SceneEnum::City);
    g.h.FramesUntil([&] { return g.h.runtime().ActiveSceneName() == "City"; });
    g.h.Frames(30);
}

void ToGarage(Game& g) {
    if (g.h.runtime().ActiveSceneName() != "Garage") {
        Kit::ExitToGarage();
        g.h.FramesUntil([&] { return g.h.runtime().ActiveSceneName() == "Garage"; });
    }
    g.h.Frames(30);
}

void Retry(benchmark::State& state) {
    Timed(state, [](Game& g) { if (g.h.runtime().ActiveSceneName() != "City") ToLevel(g, 1); }, Kit::RetryLevel,
          "City", "goal 2 ms");
}
BENCHMARK(Retry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void Continue(benchmark::State& state) {
    Timed(state, [](Game& g) { ToLevel(g, 1); }, Kit::ContinueCareer, "City", "goal 2 ms");
}
BENCHMARK(Continue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void GarageToCareer(benchmark::State& state) {
    Timed(
        state,
        [](Game& g) {
            ToGarage(g);
            g.Mode(Scenes::SceneEnum::Levels);
        },
        [] { Scenes::SceneTransition::SwitchScene(Scenes::SceneEnum::City); }, "City", "goal 3 ms");
}
BENCHMARK(GarageToCareer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The first time in a run: the city is not built yet.
void GarageToCareerFirst(benchmark::State& state) {
    double total = 0;
    int frames = 0;
    std::optional<Game> game;
    std::vector<double> cpuWorst;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        game.emplace();
        game->Mode(Scenes::SceneEnum::Levels);
        state.ResumeTiming();
        double worst = 0, cpu = 0;
        game->Swap([] { Scenes::SceneTransition::SwitchScene(Scenes::SceneEnum::City); }, "City", worst, cpu, total,
                   frames);
        state.SetIterationTime(worst / 1000);
        cpuWorst.push_back(cpu);
    }
    Report(state, total, frames, cpuWorst, "goal 3 ms");
}
BENCHMARK(GarageToCareerFirst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void GarageToFreeDrive(benchmark::State& state) {
    Timed(
        state,
        [](Game& g) {
            ToGarage(g);
            g.Mode(Scenes::SceneEnum::City);
        },
        [] { Scenes::SceneTransition::SwitchScene(Scenes::SceneEnum::City); }, "City", "goal 3 ms");
}
BENCHMARK(GarageToFreeDrive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void CityToGarage(benchmark::State& state) {
    Timed(state, [](Game& g) { ToLevel(g, 1); },
          [] { Scenes::SceneTransition::SwitchScene(Scenes::SceneEnum::Garage); }, "Garage", "goal 2 ms");
}
BENCHMARK(CityToGarage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
