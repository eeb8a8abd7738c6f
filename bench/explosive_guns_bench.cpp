// The explosive and blob guns on the shipped templates: one blast over 10 colliders (query and
// hit dispatch, no paint rasterised), a frame of 40 blobs bouncing on a floor, and one update of
// each trajectory aim, each beside a same-run reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "GunBenchLevel.h"
#include "core/Colors/ColorHolder.h"
#include "core/Layers.h"
#include "economy/GunSOAssets.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "scenes/WeaponContent.h"
#include "weapons/BazookaAim.h"
#include "weapons/BazookaProjectile.h"
#include "weapons/BloblobberBullet.h"
#include "weapons/GrenadeGunAim.h"
#include "weapons/ProjectilePool.h"

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

namespace {

struct Level : bench::GunBenchLevel {
    Level() : GunBenchLevel("BenchExplosives") {}
};

double Allocs(long long before, benchmark::State& state) {
    return static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

// Ten turret colliders inside the blast radius (and the floor outside the mask).
void TenTargets(Vector3 at) {
    for (int i = 0; i < 10; ++i) {
        GameObject* t = GameObject::Create("Target");
        t->SetLayer(Layers::TurretLayer());
        t->transform()->SetPosition(at + Vector3(static_cast<float>(i % 5) - 2, 0.5f, static_cast<float>(i / 5) * 2 - 1));
        t->AddComponent<engine::SphereCollider>()->radius(0.5f);
    }
}

// One rocket blast: armed, then ended at once (blast point event, splash, overlap query, ten
// hit reports to a follower), the rocket's own template; no paint.
void BM_BlastTenColliders(benchmark::State& state) {
    Level level;
    const Vector3 at(0, 1, 0);
    TenTargets(at);
    GameObject* go = engine::Instantiate(engine::Template("Bullet.Bazooka"));
    go->SetActive(true);
    auto* rocket = go->GetComponent<Weapon::BazookaProjectile>();
    rocket->SetTeam(Team::Team2);
    if (state.range(0) == 0) rocket->_splashPool = nullptr;  // without the splash effect
    int hits = 0;
    rocket->OnHit.Add([&hits](Weapon::Projectile*, GameObject*) { ++hits; });
    rocket->Activate(at, at + Vector3(5, 0, 0), 3, 20);
    rocket->Disable();  // warm
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        rocket->Activate(at, at + Vector3(5, 0, 0), 3, 20);
        rocket->Disable();
    }
    state.counters["allocs"] = benchmark::Counter(Allocs(before, state));
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations() + 1));
}
BENCHMARK(BM_BlastTenColliders)->Arg(1)->Arg(0);

// Reference: the bare overlap query of the blast.
void BM_OverlapTenReference(benchmark::State& state) {
    Level level;
    const Vector3 at(0, 1, 0);
    TenTargets(at);
    std::vector<engine::Collider*> buffer(10);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Physics::OverlapSphereNonAlloc(at, 3, buffer, Layers::AllLayersMask()));
}
BENCHMARK(BM_OverlapTenReference);

// Forty bloblobber blobs bouncing on a floor that gives back all it gets: the physics steps,
// their collision contacts and bounce counting, stretch and life; they never end in the run.
void BM_FortyBlobsFrame(benchmark::State& state) {
    Level level;
    level.floor->GetComponent<engine::BoxCollider>()->bounciness = 1;
    Weapon::ProjectilePool* pool = level.content->BulletPool(WeaponType::Bloblobber);
    for (int i = 0; i < 40; ++i) {
        auto* blob = static_cast<Weapon::BloblobberBullet*>(pool->Get());
        blob->_lifeTime = 1e9f;
        blob->_collisionAmount = 0.5f;  // never matched: bounces on for ever
        blob->SetTeam(Team::Team1);
        blob->SetPosition(Vector3(static_cast<float>(i % 8) * 3 - 12, 2 + 0.1f * static_cast<float>(i),
                                  static_cast<float>(i / 8) * 3 - 6));
        blob->AllowContacts(true);
    }
    for (int f = 0; f < 600; ++f) engine::FrameLoop::Step(1.0 / 60);
    const long long before = bench::allocations.load();
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
    state.counters["allocs"] = benchmark::Counter(Allocs(before, state));
}
BENCHMARK(BM_FortyBlobsFrame)->Unit(benchmark::kMicrosecond);

// Reference: the same level's frame without blobs.
void BM_EmptyFrameReference(benchmark::State& state) {
    Level level;
    engine::FrameLoop::Step(1.0 / 60);
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrameReference)->Unit(benchmark::kMicrosecond);

// One update of a bot's grenade aim (distance, the ground ray, the parabola and launch angle)
// and of a bot's bazooka aim (distance and ground ray).
void BM_GrenadeAimUpdate(benchmark::State& state) {
    Level level;
    GameObject* shooter = GameObject::Create("Shooter");
    shooter->transform()->SetPosition({0, 1, 0});
    auto* aim = GameObject::Create("Aim")->AddComponent<Weapon::GrenadeGunBotAim>();
    aim->_maxHeight = 4;
    aim->SetPlayerTransform(shooter->transform());
    aim->SetMinMaxDistance(6, 20);
    float offset = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        offset = offset > 1 ? 0 : offset + 0.01f;
        aim->UpdateAim(offset, {0, 1.5f, 0}, 7.2f, true);
        benchmark::DoNotOptimize(aim->StartAngle());
    }
    state.counters["allocs"] = benchmark::Counter(Allocs(before, state));
}
BENCHMARK(BM_GrenadeAimUpdate);

void BM_BazookaAimUpdate(benchmark::State& state) {
    Level level;
    GameObject* shooter = GameObject::Create("Shooter");
    auto* aim = GameObject::Create("Aim")->AddComponent<Weapon::BazookaBotAim>();
    aim->SetPlayerTransform(shooter->transform());
    aim->SetMinMaxDistance(6, 25);
    float offset = 0;
    for (auto _ : state) {
        offset = offset > 1 ? 0 : offset + 0.01f;
        aim->UpdateAim(offset, Vector3::zero, 8.4f, true);
        benchmark::DoNotOptimize(aim->EndPosition());
    }
}
BENCHMARK(BM_BazookaAimUpdate);

// Reference: the bare ground ray of the aims.
void BM_GroundRayReference(benchmark::State& state) {
    Level level;
    engine::RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast({0, 10, 11}, Vector3::down, &hit, 30));
}
BENCHMARK(BM_GroundRayReference);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN();
