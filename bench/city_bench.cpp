// The city's physics, built once per activation of the play scene: the city's objects are made
// first (not timed), then the scene is activated, which puts every collider into the physics
// world. The label is the budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "testing/Harness.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scene.h"
#include "content/Content.h"
#include "scenes/city/CityWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

void CityPhysicsBuild(benchmark::State& state) {
    const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    const auto& city = content.city;
    std::size_t objects = 0;
    for (auto _ : state) {
        Engine::Harness h;
        Clock::time_point built;
        h.Build([&](Engine::Scene& s) {
            Ravelo::Scenes::BuildCityWorld(s, city, content.cars);
            built = Clock::now();
        });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - built).count());
        objects = h.scene().ObjectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetLabel("budget 5 ms");
}
BENCHMARK(CityPhysicsBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
