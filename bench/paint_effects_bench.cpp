// The paint stream's per-frame work and the splash pools, on content shaped like a match's:
// twelve pistols, each keeping about twelve live units; 2,000 static colliders in the level;
// up to a hundred splashes playing. Every figure has a reference measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "core/Colors/ColorHolder.h"
#include "core/Layers.h"
#include "engine/core/GameState.h"
#include "engine/jobs/Jobs.h"
#include "engine/jobs/NativeArray.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "scenes/Startup.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "paint/Shaders/MeshChanger.h"
#include "paint/Splash/BaseSplashPool.h"
#include "paint/Splash/MeshAnimator.h"
#include "paint/Stream/MeshPourPaint.h"
#include "paint/Stream/PaintMoveSystem.h"
#include "paint/Stream/PaintUnit.h"
#include "paint/Stream/UnitsList.h"

using namespace engine;
using Tolvern::MeshPourPaint;

namespace {

// Each benchmark that calls this sets the configured count again at its end, so the setting does
// not carry over into the ones that run after it.
void Workers(int n) { JobSystem::SetWorkerCount(n); }

// --- tube ---------------------------------------------------------------------------------

struct TubeRig {
    MeshPourPaint* tube = nullptr;
    // Both arrays hold 100 entries whatever the unit count, and the constructor fills them all, so
    // a tube of 12 or 26 units reads only set values. They are persistent and are freed by hand in
    // the destructor.
    NativeArray<Vector3> positions{100, Allocator::Persistent};
    NativeArray<float> scales{100, Allocator::Persistent};
    TubeRig(int units, int perPoint, int sides) {
        Engine::Reset();
        // The two numbers are captured by value because the registered builder is stored and runs
        // later than this statement.
        Templates::Register("Bench/Tube", [perPoint, sides] {
            auto* go = GameObject::Create("Tube");
            go->AddComponent<MeshFilter>();
            go->AddComponent<MeshRenderer>();
            auto* pour = go->AddComponent<MeshPourPaint>();
            pour->_sides = sides;
            pour->_heightSegmentsPerPoint = perPoint;
            // Derived from the points per gap: 4 gives 6.
            pour->_cupSegments = 2 * perPoint - 2;
            return go;
        });
        tube = Instantiate(Template("Bench/Tube"))->GetComponent<MeshPourPaint>();
        auto* unit = GameObject::Create("unit")->AddComponent<Tolvern::PaintUnit>();
        // One unit object is handed over again and again to fill the list; the shape of the stream
        // comes from the arrays passed in Frame, not from separate unit objects.
        for (int i = 0; i < units; ++i) tube->UnitsList()->AddUnit(unit);
        // A stream bending as it falls, as a turning gun leaves it.
        for (int i = 0; i < 100; ++i) {
            // Entry 0 is at (0, 2, 0) with scale 0.2; entry 12 has t = 1 and is at (0.8, 0.5, 9)
            // with scale 0.5. The squared terms bend the path sideways and down while z grows
            // evenly.
            float t = static_cast<float>(i) / 12;
            positions[i] = {0.8f * t * t, 2 - 1.5f * t * t, 9 * t};
            scales[i] = 0.2f + 0.3f * t;
        }
    }
    ~TubeRig() {
        positions.Dispose();
        scales.Dispose();
        Engine::Reset();
    }
    void Frame() {
        // The order matters: UpdatePoints starts the work on this frame's arrays and ApplyMesh
        // puts the result into the mesh. Running both each time leaves no frame half done when the
        // arrays are disposed.
        tube->UpdatePoints(positions, scales, {});
        tube->ApplyMesh();
    }
};

// Schedule, complete and apply one frame of a tube; range(0) = workers, (1) units, (2) points
// per gap, (3) sides.
void BM_TubeFrame(benchmark::State& state) {
    Workers(static_cast<int>(state.range(0)));
    TubeRig rig(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    // Three untimed frames let buffers reach their working size, so the allocation counter shows
    // the steady state and not the first build.
    for (int i = 0; i < 3; ++i) rig.Frame();
    long long before = bench::allocations.load();
    for (auto _ : state) rig.Frame();
    // The counter is read before and after the timed loop, and the difference is spread over its
    // iterations; set-up and warm-up stay out of it.
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
    state.counters["N"] = rig.tube->HeightSegments();
    Workers(JobSystem::ConfiguredWorkerCount());
}
// Each tube size appears with 0 and with 2 workers, so the pairs differ only in threading.
BENCHMARK(BM_TubeFrame)->Args({0, 12, 4, 8})->Args({2, 12, 4, 8})->Args({0, 26, 4, 12})->Args({2, 26, 4, 12});

// Reference: only the mesh rewrite of the same tube (vertices, indices, normals), no jobs.
void BM_TubeMeshApplyOnly(benchmark::State& state) {
    // Points per gap is fixed at 4, and the registered sizes match those of BM_TubeFrame, so the
    // two results can be compared directly.
    TubeRig rig(static_cast<int>(state.range(0)), 4, static_cast<int>(state.range(1)));
    rig.Frame();
    // Vertices and indices are copied out first because the loop clears the very mesh they come
    // from.
    std::vector<Vector3> v = rig.tube->Mesh()->vertices();
    std::vector<int> t = rig.tube->Mesh()->GetIndices(0);
    Mesh& m = *rig.tube->Mesh();
    for (auto _ : state) {
        m.Clear();
        m.SetVerticesFrom(v);
        m.SetIndicesFrom(t, MeshTopology::Triangles, 0);
        m.RecalculateNormals();
    }
}
BENCHMARK(BM_TubeMeshApplyOnly)->Args({12, 8})->Args({26, 12});

// --- flight -------------------------------------------------------------------------------

struct Flight {
    // One array per gun, so that each gun's job can be scheduled over its own twelve transforms.
    std::vector<TransformAccessArray> arrays;
    std::vector<Transform*> all;
    // The 144 entries are 12 guns times 12 units, laid out gun by gun at g * 12 + u: unit 5 of gun
    // 3 is entry 41.
    NativeArray<float> times{144, Allocator::Persistent}, maxScales{144, Allocator::Persistent},
        scales{144, Allocator::Persistent};
    NativeArray<Vector3> positions{144, Allocator::Persistent};
    std::vector<JobHandle> handles;
    Flight() {
        Engine::Reset();
        for (int g = 0; g < 12; ++g) {
            arrays.emplace_back(12);
            for (int u = 0; u < 12; ++u) {
                auto* go = GameObject::Create("unit");
                go->transform()->SetPosition({static_cast<float>(g) * 10, 2, static_cast<float>(u)});
                arrays.back().Add(go->transform());
                all.push_back(go->transform());
                // Start times are staggered from 0 to 11/12, so the units of one gun sit at
                // different stages of their flight.
                times[g * 12 + u] = static_cast<float>(u) / 12;
                maxScales[g * 12 + u] = 0.6f;
            }
        }
        // Sized here so that storing a handle in the timed loop does not grow the vector.
        handles.resize(12);
    }
    ~Flight() {
        for (auto& a : arrays) a.Dispose();
        times.Dispose();
        maxScales.Dispose();
        scales.Dispose();
        positions.Dispose();
        Engine::Reset();
    }
};

// Twelve guns' position jobs over twelve units each, scheduled, completed and written back.
void BM_FlightPositionJobs(benchmark::State& state) {
    Workers(static_cast<int>(state.range(0)));
    Flight f;
    long long before = 0;
    int warm = 0;
    for (auto _ : state) {
        // The count starts with the third iteration, which leaves the first two as warm-up. They
        // are still part of the measured time.
        if (++warm == 3) before = bench::allocations.load();
        for (int g = 0; g < 12; ++g) {
            Tolvern::PositionUpdateJob job;
            // Each job gets pointers to its gun's own slice of twelve, so jobs running at the same
            // time do not share entries. Gun 2 starts at entry 24.
            job.Times = f.times.data() + g * 12;
            job.MaxScales = f.maxScales.data() + g * 12;
            job.Scales = f.scales.data() + g * 12;
            job.Positions = f.positions.data() + g * 12;
            job.GunPosition = {static_cast<float>(g) * 10, 2, 0};
            job.GunRotation = Quaternion::Euler(80, static_cast<float>(g) * 30, 0);
            job.FlyDistance = 9;
            job.SpringAmount = 5.72f;
            job.DeltaTime = 1 / 60.0f;
            job.StartScale = 0.4f;
            // All twelve are scheduled before the first is completed, which gives workers the
            // chance to overlap them.
            f.handles[g] = JobSystem::Schedule(job, f.arrays[g]);
        }
        // Every handle is completed before the next iteration hands the same arrays and transforms
        // to new jobs.
        for (JobHandle& h : f.handles) h.Complete();
    }
    // Two warm-up iterations are taken off the divisor: 10 iterations are divided by 8. With three
    // or fewer the counter reports 0, which also avoids dividing by zero or a negative number.
    state.counters["allocs/frame"] =
        state.iterations() > 3 ? static_cast<double>(bench::allocations.load() - before) / (state.iterations() - 2) : 0;
    Workers(JobSystem::ConfiguredWorkerCount());
}
BENCHMARK(BM_FlightPositionJobs)->Arg(0)->Arg(2);

// Reference: writing the same 144 positions to the transforms directly.
void BM_FlightDirectWrites(benchmark::State& state) {
    Flight f;
    float dy = 0.001f;
    for (auto _ : state) {
        for (Transform* t : f.all) {
            Vector3 p = t->position();
            t->SetPosition({p.x, p.y + dy, p.z});
        }
        // The step changes sign each iteration, so the transforms swing between two heights
        // instead of drifting away over a long run.
        dy = -dy;
    }
}
BENCHMARK(BM_FlightDirectWrites);

// --- trigger pass -------------------------------------------------------------------------

struct TriggerLevel {
    std::vector<Transform*> units;
    TriggerLevel() {
        Engine::Reset();
        uint32_t seed = 7;
        auto next = [&] {
            // A small generator with a fixed seed, so each run builds the same level. The unsigned
            // product wraps by definition; the top 24 bits divided by 2^24 give a value from 0 up
            // to but not including 1, which a float holds exactly.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        int platform = Tolvern::Layers::PaintPlatformLayer();
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = GameObject::Create("box");
            // A negative layer index falls back to layer 0.
            go->SetLayer(platform >= 0 ? platform : 0);
            // A draw of 0.25 gives -50 across and -1 in height. The braces fix the order of the
            // three draws from left to right, so the layout does not depend on the compiler.
            go->transform()->SetPosition({next() * 200 - 100, next() * 4 - 2, next() * 200 - 100});
            go->AddComponent<BoxCollider>();
        }
        for (int g = 0; g < 12; ++g) {
            GameObject* tube = GameObject::Create("tube");
            // The twelve unit colliders of a gun are children of this one kinematic body.
            tube->AddComponent<Rigidbody>()->isKinematic = true;
            for (int u = 0; u < 12; ++u) {
                GameObject* go = GameObject::Create("unit");
                go->transform()->SetParent(tube->transform());
                go->transform()->SetPosition({next() * 200 - 100, next() * 4 - 2, next() * 200 - 100});
                auto* s = go->AddComponent<SphereCollider>();
                s->radius(0.4f);
                s->isTrigger(true);
                units.push_back(go->transform());
            }
        }
        Physics::SyncTransforms();
        // A first sync and contact step here keeps the cost of taking in all the new colliders out
        // of the timed loops.
        Contacts::Step();
    }
    ~TriggerLevel() { Engine::Reset(); }
    void Move(float d) {
        for (Transform* t : units) {
            Vector3 p = t->position();
            t->SetPosition({p.x, p.y, p.z + d});
        }
    }
};

// One fixed step's contact pass after the 144 units moved: the sync of their colliders and
// the pair search among 2,000 static colliders.
void BM_TriggerPass(benchmark::State& state) {
    TriggerLevel level;
    float d = 0.05f;
    for (auto _ : state) {
        level.Move(d);
        // Flipping the sign makes the units alternate between two layouts, so the pair search
        // meets the same work throughout the run.
        d = -d;
        Contacts::Step();
    }
    state.counters["pairs"] = Contacts::PairCount();
    // The inverted rate turns units per second into seconds per unit: a pass of 144 microseconds
    // shows as 1 microsecond.
    state.counters["per unit"] = benchmark::Counter(144.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerPass);

// Reference: the same moves and only the collider sync.
void BM_TriggerSyncOnly(benchmark::State& state) {
    TriggerLevel level;
    float d = 0.05f;
    for (auto _ : state) {
        level.Move(d);
        d = -d;
        // The level and the moves equal those of BM_TriggerPass, so the gap between the two times
        // is roughly the pair search.
        Collider::SyncAll();
    }
}
BENCHMARK(BM_TriggerSyncOnly);

// --- splashes -----------------------------------------------------------------------------

struct SplashRig {
    std::unique_ptr<Tolvern::Pool::BaseSplashPool> pool;
    SplashRig(bool loop) {
        Engine::Reset();
        Tolvern::ColorHolder::LoadDefault();
        // Seeded just before the colours are picked, so that draws from Random repeat from run to
        // run.
        Random::InitState(1);
        Tolvern::ColorHolder::RanndomizeColors(4);
        // The builder shares ownership of these eight empty meshes, and every splash gets pointers
        // to the same ones, not meshes of its own.
        auto frames = std::make_shared<std::vector<std::shared_ptr<Mesh>>>();
        for (int i = 0; i < 8; ++i) frames->push_back(std::make_shared<Mesh>());
        auto material = std::make_shared<Material>(nullptr);
        Templates::Register("Bench/Splash", [frames, material, loop] {
            auto* go = GameObject::Create("Splash");
            go->AddComponent<MeshFilter>();
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(material);
            auto* changer = go->AddComponent<Tolvern::MeshChanger>();
            changer->_meshRenderer = r;
            auto* a = go->AddComponent<Tolvern::MeshAnimator>();
            a->_framedMesh._meshes = *frames;
            a->_duration = 0.4f;
            a->_loop = loop;
            a->_meshChanger = changer;
            a->_enableRandomRotation = true;
            a->_rotationType = Tolvern::RandomRotationType::Y;
            return go;
        });
        pool = std::make_unique<Tolvern::Pool::BaseSplashPool>("SplashPool");
        pool->_prefab = Template("Bench/Splash");
        // Prefab and capacity are set before OnEnable so that it finds them; 120 leaves room above
        // the 100 splashes played at once.
        pool->_initialCapacity = 120;
        pool->OnEnable();
        SceneManager::RegisterScene("Bench/Level", [](Scene) {});
        SceneManager::LoadScene("Bench/Level");
    }
    ~SplashRig() {
        // The pool is disabled while the engine's objects still exist. The pool object itself is
        // destroyed after this body, when the members go.
        pool->OnDisable();
        Engine::Reset();
    }
    std::vector<Tolvern::MeshAnimator*> Live() {
        std::vector<Tolvern::MeshAnimator*> out;
        Transform* c = pool->container();
        // Stopped splashes stay in the container as inactive children, so only active ones are
        // collected.
        for (int i = 0; i < c->childCount(); ++i)
            if (c->GetChild(i)->gameObject()->activeSelf()) out.push_back(c->GetChild(i)->GetComponent<Tolvern::MeshAnimator>());
        return out;
    }
};

// PlaySplash from a warm pool and the splash's return when it stops, per splash (100 a round).
void BM_PlaySplash(benchmark::State& state) {
    SplashRig rig(false);
    for (int i = 0; i < 100; ++i) rig.pool->PlaySplash({0, 0, 0}, Tolvern::Team::Team2);
    std::vector<Tolvern::MeshAnimator*> all;
    Transform* c = rig.pool->container();
    // Collected once, active or not, so the timed loop does no component look-ups. The list covers
    // what the container holds now; later rounds again play 100, as the warm-up did.
    for (int i = 0; i < c->childCount(); ++i) all.push_back(c->GetChild(i)->GetComponent<Tolvern::MeshAnimator>());
    auto stopAll = [&] {
        for (auto* s : all)
            if (s->gameObject()->activeSelf()) s->Stop();
    };
    // Returns the warm-up splashes, so each timed round starts with none playing.
    stopAll();
    long long before = bench::allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) rig.pool->PlaySplash({1, 0, 1}, Tolvern::Team::Team2);
        stopAll();
    }
    state.counters["allocs/splash"] = static_cast<double>(bench::allocations.load() - before) / (100.0 * state.iterations());
    state.counters["per splash"] =
        benchmark::Counter(100.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaySplash);

// One frame with 100 looping splashes playing, and the same frame with none (reference).
void BM_FrameWithSplashes(benchmark::State& state) {
    // Looping splashes are used so that they keep playing through however many frames the run
    // takes.
    SplashRig rig(true);
    int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) rig.pool->PlaySplash({static_cast<float>(i), 0, 0}, Tolvern::Team::Team1);
    for (int i = 0; i < 3; ++i) FrameLoop::Step(1 / 60.0);
    long long before = bench::allocations.load();
    for (auto _ : state) FrameLoop::Step(1 / 60.0);
    state.counters["allocs/frame"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
    // Counted after the timing, this shows how many splashes were still active at the end.
    state.counters["live"] = static_cast<double>(rig.Live().size());
}
// The difference between the two results divided by 100 is the cost of one playing splash per
// frame.
BENCHMARK(BM_FrameWithSplashes)->Arg(0)->Arg(100);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
