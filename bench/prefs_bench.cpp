// The preference store's costs: a read, served from memory, and a write through to the file
// backend (SQLite in WAL mode). The label of each row is its budget.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for one benchmark's store file, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        store = Engine::PreferenceStore::OpenFile((_dir / "prefs.db").string());
    }
    ~ScratchStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    std::unique_ptr<Engine::PreferenceStore> store;

private:
    fs::path _dir;
};

// A store the size of a played career: ten levels' results, the cars' colours, the settings.
void Seed(Engine::PreferenceStore& store) {
    for (int i = 0; i < 10; ++i) {
        store.WriteInt("Completed" + std::to_string(i), 1);
        store.WriteInt("Stars" + std::to_string(i), 3);
        store.WriteFloat("Minutes" + std::to_string(i), 0.5f);
        store.WriteFloat("Seconds" + std::to_string(i), 12.5f);
    }
    for (int i = 0; i < 24; ++i) store.WriteInt("CarColor" + std::to_string(i), i % 8);
    store.WriteText("CurrentScene", "Levels");
}

void StoreReadInt(benchmark::State& state) {
    ScratchStore s;
    Seed(*s.store);
    const std::string key = "Stars5";
    for (auto _ : state) benchmark::DoNotOptimize(s.store->ReadInt(key, 0));
    state.SetLabel("budget 100 ns");
}
BENCHMARK(StoreReadInt);

void StoreReadText(benchmark::State& state) {
    ScratchStore s;
    Seed(*s.store);
    const std::string key = "CurrentScene";
    for (auto _ : state) benchmark::DoNotOptimize(s.store->ReadText(key, "Levels"));
    state.SetLabel("budget 100 ns");
}
BENCHMARK(StoreReadText);

// Each write is durable when it returns; the median of repeated runs is the figure.
void StoreWriteIntToFile(benchmark::State& state) {
    ScratchStore s;
    Seed(*s.store);
    const std::string key = "Coins";
    int i = 0;
    for (auto _ : state) s.store->WriteInt(key, ++i);
    state.SetLabel("budget 50 us median");
}
BENCHMARK(StoreWriteIntToFile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
