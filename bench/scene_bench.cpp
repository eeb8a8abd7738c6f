// Frame-loop cost per behaviour and per waiting task.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

// Nanoseconds per item and frame, from the measured time per iteration.
benchmark::Counter NsPerItem(int items) {
    return benchmark::Counter(items / 1e9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

class EmptyUpdate : public Behaviour {
public:
    void Update() override {}
};

void BM_FrameWithEnabledBehaviours(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<EmptyUpdate>();
    FrameLoop::Step(1.0 / 60);  // starts them
    for (auto _ : state) FrameLoop::Step(1.0 / 60);
    state.counters["ns_per_behaviour"] = NsPerItem(n);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithEnabledBehaviours)->Arg(10000);

Task<> WaitLong() {
    co_await Delay(1000000000);
}
Task<> WaitShort() {
    co_await Delay(10);
}

void BM_FrameWithWaitingDelays(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) WaitLong();
    FrameLoop::Step(1.0 / 60);
    long long before = bench::allocations.load();
    for (auto _ : state) FrameLoop::Step(1.0 / 60);
    long long allocs = bench::allocations.load() - before;
    state.counters["ns_per_task"] = NsPerItem(n);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / state.iterations();
    Engine::Reset();
}
BENCHMARK(BM_FrameWithWaitingDelays)->Arg(100000);

// Allocations made while many delays complete and their tasks resume and finish.
void BM_ResumeDelays(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        for (int i = 0; i < n; ++i) WaitShort();
        FrameLoop::Step(1.0 / 60);
        long long before = bench::allocations.load();
        state.ResumeTiming();
        FrameLoop::Step(1.0 / 60);  // every delay elapses here
        allocs += bench::allocations.load() - before;
    }
    state.counters["allocs_per_resume"] =
        static_cast<double>(allocs) / (static_cast<double>(n) * state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_ResumeDelays)->Arg(100000)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
