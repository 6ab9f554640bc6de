// One frame of the play scene in the career, with the car driving: the game logic alone (input,
// start pass, every component's frame, routines, removals), physics and drawing left out, and
// the whole frame with its physics step beside it for scale. The label of each row is its budget.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "testing/Harness.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/kit/VehicleController.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"

namespace {

constexpr const char* CarFolder = "Prefabs/Cars";

// A car like the game's templates when the game registered none.
void EnsureCar() {
    if (!Engine::ResourceFolders::Load(CarFolder).empty()) return;
    Engine::ResourceFolders::Add(CarFolder, std::make_shared<Engine::Template>("Car", [](Engine::SceneObject& root) {
        root.SetTag("Player");
        Kit::CarSettings settings;
        root.Add<Engine::Body>().mass = settings.mass;
        root.Add<Engine::BoxCollider>(settings.size);
        root.Add<Kit::VehicleController>(settings);
    }));
}

// The career's play scene after its first frames, the player holding the gas and steering.
struct Play {
    Engine::Harness h;
    Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    Play() {
        Ravelo::Scenes::RegisterGameScenes(h.runtime(), content);
        EnsureCar();
        h.prefs().WriteText("CurrentScene", "Levels");
        h.runtime().Start("City");
        h.Frames(3);
        Engine::Input::FeedAxis("Vertical", 1);
        Engine::Input::FeedAxis("Horizontal", 0.3f);
    }
};

void PlayFrameGameLogic(benchmark::State& state) {
    Play play;
    Engine::Scene& scene = play.h.scene();
    for (auto _ : state) {
        Engine::Time::BeginFrame(Engine::Time::FixedStep, Engine::Time::FixedStep);
        Engine::Input::Latch();
        Engine::Ui::Dispatch(scene);
        scene.RunStartPass();
        scene.RunFramePass();
        scene.ResumeRoutines(5);
        scene.ResumeRoutines(7);
        scene.RemoveDestroyed();
    }
    benchmark::DoNotOptimize(scene.ObjectCount());
    state.SetLabel("budget 20 us");
}
BENCHMARK(PlayFrameGameLogic)->Unit(benchmark::kMicrosecond);

void PlayFrameWithPhysics(benchmark::State& state) {
    Play play;
    for (auto _ : state) play.h.runtime().Step();
    state.SetLabel("for scale: one 60 Hz physics step included");
}
BENCHMARK(PlayFrameWithPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
