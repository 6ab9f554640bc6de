// What the Challenges window reads as the garage is built: today's daily level (drawn from the
// date by the generator, the clear-ground checks included, then read as a level file), and the
// packs, the shipped one and a player's folder at its bound (40 packs of 60 levels, each level
// the shipped pack's). The label is the window's budget.
//   build/bench/packs_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "packs/PackList.h"

namespace {

const Ravelo::Content& Shipped() {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

// A letter and a number, built by appends: GCC 12 warns falsely of an overlap on "l" + a temporary.
std::string Numbered(char letter, int n) {
    std::string text(1, letter);
    text += std::to_string(n);
    return text;
}

void DailyLevel(benchmark::State& state) {
    Ravelo::Packs::Date date{2027, 1, 1};
    for (auto _ : state) {
        const Ravelo::Game::LevelPack pack = Ravelo::Packs::DailyPack(date, Shipped());
        benchmark::DoNotOptimize(pack.levels.size());
        date.day = date.day % 28 + 1;
    }
    state.SetLabel("budget 200 ms");
}
BENCHMARK(DailyLevel)->Unit(benchmark::kMicrosecond);

void ChallengesPacks(benchmark::State& state) {
    char pattern[] = "/tmp/packs-bench-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    const std::filesystem::path folder = root / "ravelo-parking" / "packs";
    std::filesystem::create_directories(folder);
    const bool full = state.range(0) != 0;
    if (full) {
        nlohmann::json shipped;
        std::ifstream(Ravelo::Packs::ShippedPackFile()) >> shipped;
        nlohmann::json pack = {{"levels", nlohmann::json::array()}};
        for (int i = 0; i < Ravelo::Game::LevelBounds::MaxLevels; ++i) {
            nlohmann::json level = shipped["levels"][i % shipped["levels"].size()];
            level["id"] = Numbered('l', i);
            pack["levels"].push_back(level);
        }
        for (int p = 0; p < Ravelo::Game::PackBounds::MaxPlayerPacks; ++p)
            std::ofstream(folder / (Numbered('p', p) + ".json")) << pack.dump();
    }
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    std::size_t levels = 0;
    for (auto _ : state) {
        levels = 0;
        for (const Ravelo::Game::LevelPack& p : Ravelo::Packs::ListPacks(Shipped())) levels += p.levels.size();
    }
    unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(root);
    state.counters["levels"] = static_cast<double>(levels);
    state.SetLabel("budget 200 ms");
}
BENCHMARK(ChallengesPacks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
