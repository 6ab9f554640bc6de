// What the frame budget of the engine rests on: a send on a channel, a subscription, and a
// frame of components that have nothing to do. The label of each row is its budget.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
