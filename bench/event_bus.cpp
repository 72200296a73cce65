// What a raise of the event bus costs: 1, 8 and 64 behaviour handlers, against
// calling the same handlers from a plain vector of function objects. Reports the
// time per handler call and the heap allocations per raise (none once the bus's
// reusable copy of the list has grown).

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "AllocationCounter.h"
#include "core/GameEvent.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {

class Listener : public engine::Behaviour {
public:
    [[gnu::noinline]] void Heard(const Sender& sender) {
        if (const auto coins = sender.integer()) total += *coins;
    }
    long total = 0;
};

// A world holding `count` listeners.
struct Listeners {
    explicit Listeners(int count) {
        for (int i = 0; i < count; ++i) {
            all.push_back(world.createObject("Listener")->addComponent<Listener>());
        }
    }
    engine::TypeRegistry registry;
    engine::World world{registry};
    std::vector<Listener*> all;
};

void reportPerHandler(benchmark::State& state, long allocationsDuringRun) {
    const auto handlers = static_cast<double>(state.range(0));
    state.counters["per_handler"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * handlers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_raise"] =
        static_cast<double>(allocationsDuringRun) / static_cast<double>(state.iterations());
}

void BM_BusRaise(benchmark::State& state) {
    Listeners listeners(static_cast<int>(state.range(0)));
    GameEvent event;
    for (Listener* listener : listeners.all) event.subscribe<&Listener::Heard>(*listener);
    event.raise(int32_t{1});  // grows the reusable copy once
    const long before = bench_support::allocationCount();
    for (auto _ : state) event.raise(int32_t{1});
    reportPerHandler(state, bench_support::allocationCount() - before);
}

void BM_PlainVectorOfFunctions(benchmark::State& state) {
    Listeners listeners(static_cast<int>(state.range(0)));
    std::vector<std::function<void(const Sender&)>> handlers;
    for (Listener* listener : listeners.all) {
        handlers.emplace_back([listener](const Sender& sender) { listener->Heard(sender); });
    }
    const long before = bench_support::allocationCount();
    for (auto _ : state) {
        const Sender sender(int32_t{1});
        for (const auto& handler : handlers) handler(sender);
    }
    reportPerHandler(state, bench_support::allocationCount() - before);
}

BENCHMARK(BM_BusRaise)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_PlainVectorOfFunctions)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
