// What the frame budget of the engine rests on: a send on a channel, a subscription, and a
// frame of components that have nothing to do, each beside a plain form of the same work (its
// anchor, labelled so).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#if __has_include(<boost/signals2.hpp>)
#include <boost/signals2.hpp>
#endif

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "testing/Harness.h"
#include "platform/engine/Scene.h"

namespace {

// The heap keeps what it was given and hands out no mapping of its own for large vectors, so that
// the build loops, the scene's and the plain one, run on memory already touched rather than
// timing the system's page faults.
[[maybe_unused]] const bool WarmHeap = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

struct Listener {
    int sum = 0;
    void On(int v) { sum += v; }
};

// A send on a channel of n handlers, beside the same handlers in a vector of std::function
// (the anchor: within 2x at one handler, 1.2x at 4 and 64).
void ChannelSend(benchmark::State& state) {
    Engine::Event<int> channel;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (auto& l : listeners) channel.Subscribe<&Listener::On>(&l);
    int i = 0;
    for (auto _ : state) channel.Send(++i);
    benchmark::DoNotOptimize(listeners.back().sum);
    for (auto& l : listeners) channel.Unsubscribe<&Listener::On>(&l);
}
BENCHMARK(ChannelSend)->Arg(1)->Arg(4)->Arg(64);

void VectorOfFunctionsCall(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(int)>> handlers;
    for (auto& l : listeners) handlers.emplace_back([&l](int v) { l.On(v); });
    benchmark::DoNotOptimize(handlers.data());
    int i = 0;
    for (auto _ : state) {
        ++i;
        for (auto& h : handlers) h(i);
    }
    benchmark::DoNotOptimize(listeners.back().sum);
    state.SetLabel("anchor");
}
BENCHMARK(VectorOfFunctionsCall)->Arg(1)->Arg(4)->Arg(64);

// Beside four handlers already there, as on a channel that a scene uses; the anchors are a
// vector of handlers keyed by id (within 4x) and a Boost.Signals2 signal (never slower).
void ChannelSubscribeAndUnsubscribe(benchmark::State& state) {
    Engine::Event<int> channel;
    Listener others[4], one;
    for (auto& l : others) channel.Subscribe<&Listener::On>(&l);
    for (auto _ : state) {
        channel.Subscribe<&Listener::On>(&one);
        channel.Unsubscribe<&Listener::On>(&one);
    }
    for (auto& l : others) channel.Unsubscribe<&Listener::On>(&l);
}
BENCHMARK(ChannelSubscribeAndUnsubscribe);

void VectorKeyedByIdAddAndRemove(benchmark::State& state) {
    Listener others[4], one;
    std::vector<std::pair<std::uint64_t, std::function<void(int)>>> handlers;
    std::uint64_t next = 1;
    for (auto& l : others) handlers.emplace_back(next++, [&l](int v) { l.On(v); });
    for (auto _ : state) {
        const std::uint64_t id = next++;
        handlers.emplace_back(id, [&one](int v) { one.On(v); });
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
        benchmark::DoNotOptimize(handlers.data());
    }
    state.SetLabel("anchor");
}
BENCHMARK(VectorKeyedByIdAddAndRemove);

#if __has_include(<boost/signals2.hpp>)
void Signals2ConnectAndDisconnect(benchmark::State& state) {
    boost::signals2::signal<void(int)> signal;
    Listener others[4], one;
    for (auto& l : others) signal.connect([&l](int v) { l.On(v); });
    for (auto _ : state) {
        auto c = signal.connect([&one](int v) { one.On(v); });
        c.disconnect();
    }
    state.SetLabel("anchor");
}
BENCHMARK(Signals2ConnectAndDisconnect);
#endif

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
}
BENCHMARK(FrameOfIdleComponents)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The frame pass alone, beside a plain loop of virtual calls on as many objects allocated one
// by one (the anchor: within 1.5x at 100,000).
void FramePass(benchmark::State& state) {
    Engine::Harness h;
    h.Build([&](Engine::Scene& s) {
        for (int i = 0; i < state.range(0); ++i) s.CreateObject("idle").Add<Idle>();
    });
    h.Frames(1);
    for (auto _ : state) h.scene().RunFramePass();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FramePass)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

struct PlainComponent {
    virtual ~PlainComponent() = default;
    virtual void OnFrame() {}
    void* owner = nullptr;
    bool enabled = true;
};
struct PlainIdle : PlainComponent {
    // A real call, as the frame pass makes one: neither inlined nor left out.
    [[gnu::noinline]] void OnFrame() override { asm volatile(""); }
};
struct PlainObject {
    explicit PlainObject(std::string n) : name(std::move(n)) {}
    std::string name;
    std::vector<std::unique_ptr<PlainComponent>> components;
};

void VirtualCallLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainComponent>> all;
    for (int i = 0; i < state.range(0); ++i) all.push_back(std::make_unique<PlainIdle>());
    benchmark::DoNotOptimize(all.data());
    for (auto _ : state)
        for (auto& c : all) {
            PlainComponent* p = c.get();
            benchmark::DoNotOptimize(p);
            p->OnFrame();
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("anchor");
}
BENCHMARK(VirtualCallLoop)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A scene of n objects with a component each, built (not activated), beside a plain loop that
// allocates as many objects holding a name and a list of components, and a component each (the
// anchor: within 2x at 100,000). Taking either down is not timed.
void BuildObjects(benchmark::State& state) {
    for (auto _ : state) {
        auto scene = std::make_unique<Engine::Scene>("build");
        for (int i = 0; i < state.range(0); ++i) scene->CreateObject("idle").Add<Idle>();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildObjects)->Arg(100000)->Unit(benchmark::kMillisecond);

void PlainAllocationLoop(benchmark::State& state) {
    for (auto _ : state) {
        auto objects = std::make_unique<std::vector<std::unique_ptr<PlainObject>>>();
        for (int i = 0; i < state.range(0); ++i) {
            auto& o = objects->emplace_back(std::make_unique<PlainObject>("idle"));
            o->components.push_back(std::make_unique<PlainIdle>());
            o->components.back()->owner = o.get();
        }
        benchmark::DoNotOptimize(objects.get());
        state.PauseTiming();
        objects.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("anchor");
}
BENCHMARK(PlainAllocationLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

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
