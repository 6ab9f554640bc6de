// Headless career play with physics: the whole `parking --demo` (boot, the garage's buttons, the
// ten levels parked by the autopilot, back to the garage) on the fixed step, on a fresh store.
// The counter is simulated game seconds per wall second; the label gives its target.
#include <benchmark/benchmark.h>

#include <sstream>

#include "content/Content.h"
#include "DemoCareer.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"

namespace {

void CareerDemo(benchmark::State& state) {
    double simulated = 0;
    const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    for (auto _ : state) {
        auto store = Engine::PreferenceStore::InMemory();
        Engine::SetPrefs(store.get());
        std::ostringstream out;
        int status = 0;
        {
            Engine::Runtime runtime;
            Ravelo::Scenes::RegisterGameScenes(runtime, content);
            runtime.Start(Ravelo::Scenes::FirstScene);
            const double start = Engine::Time::Now();
            status = App::RunCareerDemo(runtime, out, content.LevelCount());
            simulated += Engine::Time::Now() - start;
        }
        Engine::SetPrefs(nullptr);
        if (status != 0) {
            state.SkipWithError(("the demo did not finish the career: " + out.str()).c_str());
            break;
        }
    }
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel("target 300, aim 1000");
}
BENCHMARK(CareerDemo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
