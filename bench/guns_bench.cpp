// The hit-scan rifles and the tap-to-shoot on the shipped content: one sniper shot through ten
// targets (the sweep, its sort and ten hit reports with their damage reads, no paint), the
// tap's target choice over 20 characters, 4 towers and 4 turrets, and a team-brawl frame whose
// twelve characters hold a mix of every bot-table gun beside the same frame with pistols only.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "GunBenchLevel.h"
#include "characters/ITargetable.h"
#include "core/Layers.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/Level.h"
#include "match/LevelController.h"
#include "match/LevelTimer.h"
#include "match/Targets.h"
#include "match/TeamBrawlOffMode.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "characters/IHealth.h"
#include "characters/Character.h"
#include "paint/PaintManager.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "weapons/PlayerAimAssist.h"
#include "weapons/SniperRifle.h"
#include "weapons/SniperRifleBullet.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

using namespace Tolvern;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr double kDt = 1.0 / 60;

double PerIteration(long long before, benchmark::State& state) {
    return static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

// Ten character colliders along the beam, 1.5 apart, starting 2 ahead of the barrel.
void TenTargetsAlong(Vector3 barrel) {
    for (int i = 0; i < 10; ++i) {
        GameObject* t = GameObject::Create("Target");
        t->SetLayer(Layers::CharacterLayer());
        t->transform()->SetPosition(barrel + Vector3(2 + 1.5f * static_cast<float>(i), -0.5f, 0));
        t->AddComponent<engine::CapsuleCollider>();
    }
}

// One sniper shot of the shipped template through ten targets: the box query, the nearest-first
// sort and the ten hit reports, each reading the falling damage once.
void BM_HitScanTenTargets(benchmark::State& state) {
    bench::GunBenchLevel level("BenchHitScan");
    GameObject* go = engine::Instantiate(engine::Template(Scenes::WeaponContent::TemplateName(WeaponType::SniperRifle)));
    go->transform()->SetPosition({-10, 1.5f, 0});
    auto* gun = go->GetComponent<Weapon::SniperRifle>();
    Weapon::SniperRifleBullet* bullet = gun->Bullet();
    const Vector3 at = gun->FireOrigin()->position();
    TenTargetsAlong(at);
    bullet->_collideLayer = 1 << Layers::CharacterLayer();  // the floor aside: no paint here
    float read = 0;
    int hits = 0;
    bullet->OnHit.Add([&](Weapon::Projectile* p, GameObject*) {
        read += p->Damage();
        ++hits;
    });
    bullet->UpdatePoints(at, at + Vector3(20, 0, 0));
    bullet->Shoot(0.8f, 90, 0);  // warm
    hits = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) bullet->Shoot(0.8f, 90, 0);
    benchmark::DoNotOptimize(read);
    state.counters["allocs"] = benchmark::Counter(PerIteration(before, state));
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HitScanTenTargets);

// Reference: the bare box query of the same shot.
void BM_OverlapBoxTenReference(benchmark::State& state) {
    bench::GunBenchLevel level("BenchHitScanRef");
    const Vector3 at(-9.3f, 1.55f, 0);
    TenTargetsAlong(at);
    std::vector<engine::Collider*> buffer(10);
    const Vector3 centre = at + Vector3(10, -7.5f, 0), half(10, 7.5f, 0.4f);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Physics::OverlapBoxNonAlloc(centre, half, buffer, engine::Quaternion::identity,
                                                                     1 << Layers::CharacterLayer()));
}
BENCHMARK(BM_OverlapBoxTenReference);

struct Mark : ITargetable {
    Tolvern::Team team = Tolvern::Team::Team2;
    Vector3 position;
    Tolvern::Team Team() override { return team; }
    bool CanBeTargetForTeam(Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    Vector3 GetTargetPosition() override { return position; }
};

// The tap's choice over 20 characters (half of them enemies in range, so each costs a line of
// sight ray), 4 towers and 4 turrets, on the level with its floor.
void BM_TapTargetChoice(benchmark::State& state) {
    bench::GunBenchLevel level("BenchTapChoice");
    Targets::_().ClearAllTargets();
    std::vector<std::unique_ptr<Mark>> marks;
    for (int i = 0; i < 28; ++i) {
        auto m = std::make_unique<Mark>();
        m->team = i % 2 ? Team::Team2 : Team::Team1;
        m->position = Vector3(static_cast<float>(i % 7) * 3 - 9, i >= 24 ? 2.5f : 0, static_cast<float>(i / 7) * 3 - 6);
        if (i < 20)
            Targets::_().Characters().Add(m.get());
        else if (i < 24)
            Targets::_().Towers().Add(m.get());
        else
            Targets::_().Turrets().Add(m.get());
        marks.push_back(std::move(m));
    }
    ITargetable* chosen = Weapon::PlayerAimAssist::TryGetTargetForAutoShoot(Team::Team1, {0, 0, 0}, {1, 0, 0}, 20, -4, 4);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        chosen = Weapon::PlayerAimAssist::TryGetTargetForAutoShoot(Team::Team1, {0, 0, 0}, {1, 0, 0}, 20, -4, 4);
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["allocs"] = benchmark::Counter(PerIteration(before, state));
    Targets::_().ClearAllTargets();
}
BENCHMARK(BM_TapTargetChoice);

// Reference: the distance and view test alone over the same 28 points.
void BM_TapDistanceScanReference(benchmark::State& state) {
    std::vector<Vector3> points;
    for (int i = 0; i < 28; ++i)
        points.push_back(Vector3(static_cast<float>(i % 7) * 3 - 9, i >= 24 ? 2.5f : 0, static_cast<float>(i / 7) * 3 - 6));
    for (auto _ : state) {
        float best = 20;
        for (const Vector3& p : points) {
            const float d = p.magnitude();
            if (d > 0.00001f && Vector3::Dot(p / d, Vector3(1, 0, 0)) > -1 && d < best) best = d;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_TapDistanceScanReference);

template <class F>
void RunUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) engine::FrameLoop::Step(kDt);
}

// A team-brawl frame of the game as built, three characters per team (twelve), the paint
// manager off (paint calls dropped, as the match frame's target counts it). Arg 1: the bots
// draw their guns from the whole bot table; arg 0: every bot holds the pistol.
void BM_TeamBrawlGunMixFrame(benchmark::State& state) {
    static bool contentRegistered = false;
    if (!contentRegistered) {
        Scenes::WeaponContent::RegisterContent();
        contentRegistered = true;
    }
    engine::Debug::SetConsoleOutput(false);
    engine::Debug::logEnabled = false;
    engine::Engine::Reset();
    engine::SceneManager::LoadScene(Scenes::kLoaderScene);
    RunUntil([] { return GameModeLoader::Instance() != nullptr && engine::FindObjectOfType<TeamBrawlOffMode>(true); },
             600);
    engine::FrameLoop::Step(kDt);
    if (auto* content = Scenes::WeaponContent::Current()) WeaponManager::Init(content->Guns(), nullptr);
    const bool mix = state.range(0) == 1;
    WeaponManager::UseRandomBotWeapon = mix;
    WeaponManager::UseBotDebugWeapon = !mix;
    WeaponManager::DebugBotWeapon = WeaponType::Pistol;
    auto* starter = engine::FindObjectOfType<TeamBrawlOffMode>(true);
    starter->_showLobby = starter->_flyCam = false;
    auto cut = LevelController::OnLevelLoaded.Add([] {
        if (Level* level = LevelController::CurrentLevel()) level->_charactersPerTeam = 3;
    });
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    auto* timer = engine::FindObjectOfType<LevelTimer>(true);
    RunUntil([&] { return timer->IsCounting(); }, 600);
    timer->SetDuration(1e6f);
    if (TowerSpawner* towers = TowerSpawner::Current())
        for (int i = 0; i < towers->Items().Count(); ++i) towers->Items()[i]->Health()->SetMaxHealth(1'000'000'000);
    PaintManager::Instance()->SetEnabled(false);
    for (int i = 0; i < 600; ++i) engine::FrameLoop::Step(kDt);
    const long long before = bench::allocations.load();
    for (auto _ : state) engine::FrameLoop::Step(kDt);
    state.counters["allocs"] = benchmark::Counter(PerIteration(before, state));
    state.counters["characters"] = Targets::_().Characters().Count();
    std::vector<bool> kinds(WeaponTypeCount, false);
    for (ITargetable* t : Targets::_().Characters().Items())
        if (auto* c = dynamic_cast<Character*>(t); c && c->Weapon()) kinds[static_cast<std::size_t>(c->Weapon()->Type())] = true;
    int n = 0;
    for (bool k : kinds) n += k ? 1 : 0;
    state.counters["gun_types"] = n;
    LevelController::OnLevelLoaded.Remove(cut);
    WeaponManager::ResetStatics();
    engine::Engine::Reset();
}
BENCHMARK(BM_TeamBrawlGunMixFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
