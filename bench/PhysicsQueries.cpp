// Ray casts and sphere overlaps in a world of 2,000 boxes and spheres scattered over a
// 200 x 200 area (a level's worth of colliders, with room to spare).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

// Counts heap allocations, to show that warmed-up queries make none.
static std::atomic<long> gAllocations{0};
// malloc(0) may return null, which would be mistaken for exhaustion, so a zero size asks for one
// byte. The library's default array form forwards here, so arrays are counted too.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Bullet allocates through its own hooks, not operator new.
static void* CountedAlloc(size_t n) {
    // Shares the counter with operator new, so allocs_per_query covers both Bullet's blocks and
    // ordinary ones.
    ++gAllocations;
    return std::malloc(n);
}
static void CountedFree(void* p) {
    std::free(p);
}
// The comma expression runs the hook call during static initialisation, before main builds any
// Bullet object. Installing it later would let a block from one allocator be freed by the other.
static const bool gBulletHooked = (btAlignedAllocSetCustom(CountedAlloc, CountedFree), true);

namespace {
struct Scene {
    PhysicsWorld world;
    std::vector<PhysicsBody*> bodies;
    Scene() {
        uint32_t seed = 99;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < 2000; ++i) {
            ShapeSize s;
            s.kind = (i % 2) ? ShapeKind::Box : ShapeKind::Sphere;
            s.halfExtents = btVector3(0.5f + next(), 0.5f + next(), 0.5f + next());
            s.radius = 0.5f + next();
            btTransform pose(btQuaternion(btVector3(0, 1, 0), next() * 6.28f),
                             btVector3(next() * 200 - 100, next() * 4, next() * 200 - 100));
            bodies.push_back(world.Add(i + 1, nullptr, s, pose, i % 16, false));
        }
    }
    // Runs before the members are destroyed, so the world is still alive while the bodies are
    // removed from it.
    ~Scene() {
        for (auto* b : bodies) world.Remove(b);
    }
};
}  // namespace

static void BM_RaycastDown(benchmark::State& state) {
    Scene scene;
    float x = -100;
    // Read after the scene is built, so that only allocations from the loop onward are counted.
    // Any warm-up allocation in the first queries is averaged over all iterations.
    long before = gAllocations;
    for (auto _ : state) {
        RayHitInfo hit;
        // The ray runs from y = 10 to y = -10. Centres lie in [0, 4) and shapes reach less than
        // 1.5 from them vertically, so it passes the full height of the scene.
        bool got = scene.world.Raycast(btVector3(x, 10, x * 0.5f), btVector3(0, -1, 0), 20, {}, &hit);
        benchmark::DoNotOptimize(got);
        x += 0.37f;
        if (x > 100) x = -100;
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
    (void)gBulletHooked;
}
BENCHMARK(BM_RaycastDown);

static void BM_RaycastAcross(benchmark::State& state) {
    Scene scene;
    float z = -100;
    for (auto _ : state) {
        RayHitInfo hit;
        // Starts at x = -120 and ends at x = 120, crossing the whole area, so it can pass many
        // more shapes than the downward ray.
        bool got = scene.world.Raycast(btVector3(-120, 1, z), btVector3(1, 0, 0), 240, {}, &hit);
        benchmark::DoNotOptimize(got);
        z += 0.37f;
        if (z > 100) z = -100;
    }
}
BENCHMARK(BM_RaycastAcross);

static void BM_OverlapSphere(benchmark::State& state) {
    Scene scene;
    ShapeSize probe;
    probe.kind = ShapeKind::Sphere;
    probe.radius = 3;
    std::vector<PhysicsBody*> found;
    // Reserved before the counter is read and reused by every query, so room for the first 64
    // results adds nothing to the count.
    found.reserve(64);
    float x = -100;
    long before = gAllocations;
    for (auto _ : state) {
        scene.world.Overlap(probe, btTransform(btQuaternion::getIdentity(), btVector3(x, 1, -x)), {}, found);
        benchmark::DoNotOptimize(found.data());
        x += 0.37f;
        if (x > 100) x = -100;
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere);

BENCHMARK_MAIN();
