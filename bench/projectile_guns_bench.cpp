// The projectile guns on the shipped templates: a frame of twelve machine guns firing (bullets
// in flight, their ray contacts on a floor and the damage ramp, no paint: the floor is not a
// paintable), one aim update, and one shotgun volley of 30 pellets, each beside a same-run
// reference.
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
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "scenes/WeaponContent.h"
#include "weapons/MachineGun.h"
#include "weapons/ShotGun.h"
#include "weapons/ShotGunAim.h"
#include "weapons/SniperRifleAim.h"
#include "weapons/WeaponRecharge.h"

using namespace Tolvern;
using engine::GameObject;

namespace {

struct Level : bench::GunBenchLevel {
    Level() : GunBenchLevel("BenchGuns") {}
    template <class Gun>
    Gun* Make(WeaponType type, engine::Vector3 at, float yaw) {
        GameObject* go = engine::Instantiate(engine::Template(Scenes::WeaponContent::TemplateName(type)));
        go->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
        auto* gun = go->GetComponent<Gun>();
        gun->Init();
        gun->SetOwner(static_cast<Team>(1 + (static_cast<int>(at.x) & 3)));
        gun->SetStats(2);
        gun->TryActivateWeapon();
        return gun;
    }
};

double Allocs(long long before, benchmark::State& state) {
    return static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

// Twelve machine guns in a ring, all firing, turning a little every frame.
void BM_TwelveMachineGunsFrame(benchmark::State& state) {
    Level level;
    std::vector<Weapon::MachineGun*> guns;
    for (int i = 0; i < 12; ++i) {
        const float yaw = 30.0f * static_cast<float>(i);
        const engine::Vector3 at = engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3(0, 1, -10);
        guns.push_back(level.Make<Weapon::MachineGun>(WeaponType::MachineGun, at, yaw));
        guns.back()->StartAim();
    }
    for (int f = 0; f < 1200; ++f) engine::FrameLoop::Step(1.0 / 60);  // 20 s: bullets in flight, pools warm
    float turn = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        turn += 0.5f;
        for (auto* g : guns) g->transform()->Rotate(0, 0.5f, 0);
        engine::FrameLoop::Step(1.0 / 60);
    }
    state.counters["allocs"] = benchmark::Counter(Allocs(before, state));
    benchmark::DoNotOptimize(turn);
}
BENCHMARK(BM_TwelveMachineGunsFrame)->Unit(benchmark::kMicrosecond);

// Reference: the same level's frame with the twelve guns held but not firing.
void BM_TwelveIdleGunsFrameReference(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 12; ++i) {
        const float yaw = 30.0f * static_cast<float>(i);
        level.Make<Weapon::MachineGun>(WeaponType::MachineGun, engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3(0, 1, -10), yaw);
    }
    engine::FrameLoop::Step(1.0 / 60);
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
}
BENCHMARK(BM_TwelveIdleGunsFrameReference)->Unit(benchmark::kMicrosecond);

// One aim update of a bot's sniper beam (a ray cast to the floor) and of the player's cone.
void BM_AimUpdate(benchmark::State& state) {
    Level level;
    GameObject* go = GameObject::Create("Aims");
    auto* beam = go->AddComponent<Weapon::SniperRifleBotAim>();
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform()->SetPositionAndRotation({0, 1, 0}, engine::Quaternion::Euler(0, 0, -10));
    beam->SetBarrelTransform(barrel->transform());
    beam->SetMAxDistance(30);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        beam->UpdateAim(1, true);
        benchmark::DoNotOptimize(beam->EndPosition());
    }
    state.counters["allocs"] = benchmark::Counter(Allocs(before, state));
}
BENCHMARK(BM_AimUpdate);

// Reference: the bare ray cast the beam makes.
void BM_RaycastReference(benchmark::State& state) {
    Level level;
    engine::RaycastHit hit;
    const engine::Vector3 dir = engine::Quaternion::Euler(0, 0, -10) * engine::Vector3::right;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast({0, 1, 0}, dir, &hit, 30));
}
BENCHMARK(BM_RaycastReference);

// One volley of 30 pellets from the shotgun template; the pellets are flown out between
// volleys, off the clock.
void BM_ShotGunVolley30(benchmark::State& state) {
    Level level;
    auto* gun = level.Make<Weapon::ShotGun>(WeaponType::ShotGun, {0, 1, 0}, 0);
    auto fire = [gun] {
        gun->WeaponRecharge()->IsRecharged = true;
        gun->OnStartDrag();
        gun->OnStopDrag();
    };
    auto land = [] {
        for (int f = 0; f < 65; ++f) engine::FrameLoop::Step(1.0 / 60);
    };
    fire();
    land();
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = bench::allocations.load();
        fire();
        allocs += bench::allocations.load() - before;
        state.PauseTiming();
        land();
        state.ResumeTiming();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ShotGunVolley30)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN();
