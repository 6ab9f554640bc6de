// The preference store's costs: a read, served from memory, and a write through to the file
// backend (SQLite in WAL mode). The label of each row is its budget.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// ---- a write as the frame sees it ----
//
// 10,000 writes, each timed alone: the median, p99, p99.9 and the worst, in microseconds. The
// checkpoint that folds the log back into the file every 1,000 pages must not land in one of
// them. The writes come as a game makes them, a few a frame: WritesPerFrame, then a pause (a
// frame's other work; shorter than a real frame to keep the run short). The anchor is SQLite
// alone at the same pace: the same table, one prepared upsert a write, in WAL mode with the same
// sync, and its own checkpoints where SQLite puts them.
constexpr int TimedWrites = 10'000;
constexpr int WritesPerFrame = 10;
constexpr auto FramePause = std::chrono::microseconds(500);

template <class Write>
void TimeEachWrite(benchmark::State& state, Write&& write) {
    std::vector<double> us(TimedWrites);
    for (auto _ : state) {
        for (int i = 0; i < TimedWrites; ++i) {
            const auto start = std::chrono::steady_clock::now();
            write(i);
            us[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            if (i % WritesPerFrame == WritesPerFrame - 1) std::this_thread::sleep_for(FramePause);
        }
    }
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[static_cast<std::size_t>(q * (TimedWrites - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = us.back();
}

void StoreWriteAsTheFrameSeesIt(benchmark::State& state) {
    ScratchStore s;
    Seed(*s.store);
    TimeEachWrite(state, [&](int i) { s.store->WriteInt("Coins" + std::to_string(i % 64), i); });
    state.SetLabel("goal p99.9 <= 1 ms, median <= 1.2x SQLite alone");
}
BENCHMARK(StoreWriteAsTheFrameSeesIt)->Unit(benchmark::kMillisecond)->Iterations(1);

void SqliteAloneWrite(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    const std::string path = pattern + "/raw.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    TimeEachWrite(state, [&](int i) {
        const std::string key = "Coins" + std::to_string(i % 64);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, i);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::error_code ec;
    fs::remove_all(pattern, ec);
    state.SetLabel("the anchor");
}
BENCHMARK(SqliteAloneWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
