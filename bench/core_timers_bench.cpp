// Per-frame cost and allocations of the game's timers.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "core/Async/Countdowner.h"
#include "core/Async/EventRepeater.h"
#include "core/Async/State.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

// Divides the rise in the global allocation counter since `before` by the iteration count, so 600
// new allocations over 300 iterations report 2. Call it after the timing loop, and before any
// teardown that could allocate.
void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_Countdowner(benchmark::State& state) {
    Engine::Reset();
    // The loop below steps no further frame, so every Countdown() call runs on the frame time this
    // one step leaves.
    FrameLoop::Step(1.0 / 60);
    Common::Countdowner c(0.05f);
    int fired = 0;
    c.OnCountdown.Add([&] { ++fired; });
    long long before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(c.Countdown());
    Report(state, before);
}
BENCHMARK(BM_Countdowner);

void BM_StateToggle(benchmark::State& state) {
    Common::State s;
    int n = 0;
    s.OnEnter.Add([&] { ++n; });
    s.OnExit.Add([&] { ++n; });
    // Read after both listeners are added, so their setup stays out of the count.
    long long before = bench::allocations.load();
    for (auto _ : state) {
        s.TryEnterState();
        s.TryExitState();
    }
    Report(state, before);
}
BENCHMARK(BM_StateToggle);

void BM_EventRepeaterFrame(benchmark::State& state) {
    Engine::Reset();
    auto* go = GameObject::Create("gun");
    auto* r = go->AddComponent<Common::EventRepeater>();
    r->_eventFrequency = 0.05f;
    int shots = 0;
    r->OnEvent.Add([&] { ++shots; });
    FrameLoop::Step(1.0 / 60);
    long long before = bench::allocations.load();
    // Calls Update() directly, which leaves the rest of the frame loop out of the timing.
    for (auto _ : state) r->Update();
    Report(state, before);
    Engine::Reset();
}
BENCHMARK(BM_EventRepeaterFrame);

}  // namespace

BENCHMARK_MAIN();
