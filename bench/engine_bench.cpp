// What the frame budget of the engine rests on: a send on a channel, a subscription, and a
// frame of components that have nothing to do. The label of each row is its budget.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "testing/Harness.h"
#include "platform/engine/Scene.h"

namespace {

struct Listener {
    int sum = 0;
    void On(int v) { sum += v; }
};

void ChannelSendToFourHandlers(benchmark::State& state) {
    Engine::Event<int> channel;
    Listener listeners[4];
    for (auto& l : listeners) channel.Subscribe<&Listener::On>(&l);
    int i = 0;
    for (auto _ : state) channel.Send(++i);
    benchmark::DoNotOptimize(listeners[3].sum);
    for (auto& l : listeners) channel.Unsubscribe<&Listener::On>(&l);
    state.SetLabel("budget 50 ns");
}
BENCHMARK(ChannelSendToFourHandlers);

// Beside four handlers already there, as on a channel that a scene uses.
void ChannelSubscribeAndUnsubscribe(benchmark::State& state) {
    Engine::Event<int> channel;
    Listener others[4], one;
    for (auto& l : others) channel.Subscribe<&Listener::On>(&l);
    for (auto _ : state) {
        channel.Subscribe<&Listener::On>(&one);
        channel.Unsubscribe<&Listener::On>(&one);
    }
    for (auto& l : others) channel.Unsubscribe<&Listener::On>(&l);
    state.SetLabel("budget 1 us");
}
BENCHMARK(ChannelSubscribeAndUnsubscribe);

class Idle final : public Engine::Component {
protected:
    void OnFrame() override {}
};

void FrameOfIdleComponents(benchmark::State& state) {
    Engine::Harness h;
    h.Build([&](Engine::Scene& s) {
        for (int i = 0; i < state.range(0); ++i) s.CreateObject("idle").Add<Idle>();
    });
    h.Frames(1);  // the start pass is behind us
    for (auto _ : state) h.runtime().Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("budget 50 us at 1000");
}
BENCHMARK(FrameOfIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Rare final : public Engine::Component {};

// A city-sized scene: 14,000 objects in blocks of 100 under 140 roots, 20 of them carrying the
// type looked for. A look-up by type visits the 20, not the 14,000.
void BuildCity(Engine::Harness& h) {
    h.Build([](Engine::Scene& s) {
        int made = 0;
        for (int block = 0; block < 140; ++block) {
            auto& root = s.CreateObject("block");
            root.Add<Idle>();
            for (int i = 1; i < 100; ++i) {
                auto& o = s.CreateObject("piece", &root);
                o.Add<Idle>();
                if (++made % 700 == 0) o.Add<Rare>();
            }
        }
    });
}

void FindAllOfARareTypeIn14000Objects(benchmark::State& state) {
    Engine::Harness h;
    BuildCity(h);
    for (auto _ : state) benchmark::DoNotOptimize(h.scene().FindAll<Rare>());
    state.SetLabel("budget 2 us");
}
BENCHMARK(FindAllOfARareTypeIn14000Objects)->Unit(benchmark::kMicrosecond);

// The same answer by a walk over every object, as a look-up cost before the type index.
void WalkOver14000ObjectsFor20(benchmark::State& state) {
    Engine::Harness h;
    BuildCity(h);
    for (auto _ : state) {
        std::vector<Rare*> out;
        h.scene().ForEachInOrder([&](Engine::SceneObject& o) {
            if (o.IsShown())
                for (auto* r : o.GetAll<Rare>()) out.push_back(r);
        });
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel("for comparison");
}
BENCHMARK(WalkOver14000ObjectsFor20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
