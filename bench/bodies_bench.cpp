// The seven cars' bodies built from their styles, as the game does once at start: the shells,
// their glass, interiors and boxes (goal: all seven within 20 ms). Beside them, the garage's
// details: one car driven through its trial (0-50 km/h, top speed, turning circle), which the
// garage runs the first time a car's details are asked for.
#include <benchmark/benchmark.h>

#include <string>

#include "bodies/BodyMesh.h"
#include "bodies/BodyStyle.h"
#include "content/Content.h"
#include "garage/CarTrial.h"
#include "platform/engine/AppSettings.h"
#include "platform/engine/AssetFile.h"

namespace {

void BM_BuildSevenBodies(benchmark::State& state) {
    const std::string path = Engine::Application().dataFolder + "/bodies.json";
    const auto styles = Bodies::ReadBodyStyles(
        Engine::ParseAsset(Engine::ReadAssetFile(path), Engine::AssetPlace(path)), Engine::AssetPlace(path));
    const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    const auto& cars = content.cars.cars;
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const auto& s = cars[i].settings;
            Bodies::BodyFrame f;
            f.size = s.size;
            f.wheelRadius = s.wheelRadius;
            f.wheelBase = s.wheelBase;
            f.track = s.track;
            f.clearance = 0.2f;
            auto body = Bodies::BuildBody(styles[i % styles.size()], f);
            triangles += body.Triangles();
            benchmark::DoNotOptimize(body);
        }
    }
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_BuildSevenBodies)->Unit(benchmark::kMillisecond);

// Each car of the catalogue in turn, on its own body's boxes.
void BM_CarTrial(benchmark::State& state) {
    const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    const auto& car = content.cars.cars.at(static_cast<std::size_t>(state.range(0)));
    const auto& s = car.settings;
    const auto boxes = Bodies::BuildBody(car.style, Bodies::FrameFor(s.size, s.wheelRadius, s.wheelBase, s.track,
                                                                    s.suspensionRest, s.suspensionStiffness))
                           .colliders;
    for (auto _ : state) benchmark::DoNotOptimize(Ravelo::Menu::CarTrial::Measure(s, boxes));
    state.SetLabel(car.name);
}
BENCHMARK(BM_CarTrial)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
