// What following scene objects costs the queries: 2,000 box colliders on game objects over a
// 200 x 200 area; a ray straight down after nothing moved, after 20 objects moved, and after
// every object moved.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"

using namespace engine;

namespace {
// Resets the engine on both construction and destruction, so each benchmark run starts from the
// same 2,000 boxes and leaves none behind for the next.
struct Level {
    std::vector<Transform*> objects;
    Level() {
        Engine::Reset();
        uint32_t seed = 7;
        auto next = [&] {
            // Unsigned overflow wraps by definition. The top 24 bits divided by 2^24 give a float
            // in [0, 1), so a coordinate like next() * 200 - 100 stays in [-100, 100).
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = GameObject::Create("box");
            go->transform()->SetPosition({next() * 200 - 100, next() * 4, next() * 200 - 100});
            go->AddComponent<BoxCollider>();
            objects.push_back(go->transform());
        }
        Physics::SyncTransforms();
    }
    ~Level() { Engine::Reset(); }
    void Move(int count, float dy) {
        for (int i = 0; i < count; ++i) {
            // Spreads the moved boxes evenly over the list: a count of 20 picks 0, 100, 200 up to
            // 1900. A count of 0 never reaches this division.
            Transform* t = objects[static_cast<size_t>(i) * objects.size() / count];
            Vector3 p = t->position();
            t->SetPosition({p.x, p.y + dy, p.z});
        }
    }
};

void BM_RayAfterMoves(benchmark::State& state) {
    Level level;
    int moved = static_cast<int>(state.range(0));
    float dy = 0.001f;
    RaycastHit hit;
    for (auto _ : state) {
        level.Move(moved, dy);
        // Flipping the sign makes boxes alternate between two heights 0.001 apart instead of
        // drifting away over many iterations.
        dy = -dy;
        benchmark::DoNotOptimize(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, 20));
    }
    state.counters["moved"] = moved;
}
BENCHMARK(BM_RayAfterMoves)->Arg(0)->Arg(20)->Arg(2000);
}  // namespace

BENCHMARK_MAIN();
