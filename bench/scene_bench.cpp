// Frame-loop cost per behaviour and per waiting task.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"

#include <vector>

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

// --- pooled objects switched off and on, as guns, paint units, splashes and bots are in a match

// A behaviour that does a little in its switch callbacks, as pooled game parts do.
class PoolPart : public Behaviour {
public:
    void OnEnable() override { ++switches; }
    void OnDisable() override { ++switches; }
    int switches = 0;
};

// A gun-shaped pooled object: a root and three children (muzzle, body, effects), two
// behaviours on each, kept under a pool root; a hand to carry it to.
struct PooledRig {
    PooledRig() {
        Engine::Reset();
        pool = GameObject::Create("Pool");
        hand = GameObject::Create("Hand");
        item = GameObject::Create("Item");
        item->transform()->SetParent(pool->transform());
        parts.push_back(item->AddComponent<PoolPart>());
        parts.push_back(item->AddComponent<PoolPart>());
        for (const char* name : {"Muzzle", "Body", "Effects"}) {
            GameObject* child = GameObject::Create(name);
            child->transform()->SetParent(item->transform());
            parts.push_back(child->AddComponent<PoolPart>());
            parts.push_back(child->AddComponent<PoolPart>());
        }
        FrameLoop::Step(1.0 / 60);  // starts them
        for (int i = 0; i < 4; ++i) {  // warm
            item->SetActive(false);
            item->SetActive(true);
            item->transform()->SetParent(hand->transform(), false);
            item->transform()->SetParent(pool->transform(), false);
        }
    }
    ~PooledRig() { Engine::Reset(); }
    GameObject* pool = nullptr;
    GameObject* hand = nullptr;
    GameObject* item = nullptr;
    std::vector<PoolPart*> parts;
};

void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
}

// SetActive(false) then SetActive(true) of the pooled object: 8 OnDisable, 8 OnEnable.
void BM_PooledObjectOffOn(benchmark::State& state) {
    PooledRig rig;
    long long before = bench::allocations.load();
    for (auto _ : state) {
        rig.item->SetActive(false);
        rig.item->SetActive(true);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_PooledObjectOffOn);

// Out of an inactive pool into an active hand and back: each move switches the subtree.
void BM_PooledObjectReparentRoundTrip(benchmark::State& state) {
    PooledRig rig;
    rig.pool->SetActive(false);
    long long before = bench::allocations.load();
    for (auto _ : state) {
        rig.item->transform()->SetParent(rig.hand->transform(), false);
        rig.item->transform()->SetParent(rig.pool->transform(), false);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_PooledObjectReparentRoundTrip);

// Between two active parents: a re-parenting that switches nothing.
void BM_ReparentWithoutSwitch(benchmark::State& state) {
    PooledRig rig;
    long long before = bench::allocations.load();
    for (auto _ : state) {
        rig.item->transform()->SetParent(rig.hand->transform());
        rig.item->transform()->SetParent(rig.pool->transform());
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_ReparentWithoutSwitch);

// Reference: the same 16 callbacks called directly, the floor any switch pays.
void BM_PooledCallbacksReference(benchmark::State& state) {
    PooledRig rig;
    for (auto _ : state) {
        for (PoolPart* p : rig.parts) p->OnDisable();
        for (PoolPart* p : rig.parts) p->OnEnable();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PooledCallbacksReference);

}  // namespace

BENCHMARK_MAIN();
