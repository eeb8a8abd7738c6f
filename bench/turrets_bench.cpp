// A turret's detect-and-aim step on a team-brawl roster: 12 characters in four teams spread
// over a level-sized square, the turret owned by one team, target picked by the team-brawl
// provider (line of sight against the level's blockers) and the turret turned towards it.
#include <benchmark/benchmark.h>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "characters/ITargetable.h"
#include "characters/TargetProvider.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/Targets.h"
#include "match/Turret.h"
#include "match/TurretFill.h"
#include "match/TurretRotator.h"
#include "match/TurretShooter.h"
#include "match/TurretTargetDetector.h"
#include "scenes/Startup.h"

using namespace Tolvern;

namespace {

class Dummy : public engine::Behaviour, public ITargetable {
public:
    ::Tolvern::Team Team() override { return team; }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override { return transform()->position(); }
    ::Tolvern::Team team = ::Tolvern::Team::Team1;
};

struct Level {
    Level() {
        engine::Debug::logEnabled = false;
        engine::Engine::Reset();
        engine::SceneManager::RegisterScene("TurretBench", [](engine::Scene) {});
        engine::SceneManager::LoadScene("TurretBench");
        for (int i = 0; i < 12; ++i) {
            auto* d = engine::GameObject::Create("Character")->AddComponent<Dummy>();
            d->team = static_cast<Team>(i % 4);
            d->transform()->SetPosition({-30.0f + 5.0f * i, 0, (i % 3) * 8.0f - 8});
            Targets::_().Characters().Add(d);
        }
        auto* go = engine::GameObject::Create("Turret");
        go->SetActive(false);
        auto* head = engine::GameObject::Create("Head");
        head->transform()->SetParent(go->transform(), false);
        auto* fill = go->AddComponent<TurretFill>();
        rotator = go->AddComponent<TurretRotator>();
        rotator->_upTransform = head->transform();
        detector = go->AddComponent<TurretTargetDetector>();
        auto* shooter = go->AddComponent<TurretShooter>();
        turret = go->AddComponent<Turret>();
        turret->_turretFill = fill;
        turret->_turetRotator = rotator;
        turret->_turetTargetDetector = detector;
        turret->Shooter = shooter;
        go->SetActive(true);
        turret->Init();
        // Owned by the team listed first: the first enemy in the registry is 5 units away.
        turret->ForceActivate(Team::Team1);
        detector->_targetDetectDistance = 20;
        detector->_detectDot = -1;
    }
    ~Level() { engine::Engine::Reset(); }
    Turret* turret = nullptr;
    TurretRotator* rotator = nullptr;
    TurretTargetDetector* detector = nullptr;
};

void BM_TurretDetectAndAim(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 100; ++i) {
        level.detector->Detect();
        level.rotator->Update();
    }
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        level.detector->Detect();
        level.rotator->Update();
        benchmark::DoNotOptimize(level.detector->Target());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    state.counters["following"] = level.rotator->IsFollowing() ? 1 : 0;
}
BENCHMARK(BM_TurretDetectAndAim);

// Reference: the bare distance scan over the same 12 registry entries, no sight test, no turn.
void BM_RegistryDistanceScanReference(benchmark::State& state) {
    Level level;
    const engine::Vector3 at = level.turret->transform()->position();
    for (auto _ : state) {
        auto& all = Targets::_().Characters();
        float nearest = 1e9f;
        for (int i = 0; i < all.Count(); ++i) {
            const float d = engine::Vector3::Distance(at, all[i]->GetTargetPosition());
            if (d < nearest) nearest = d;
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_RegistryDistanceScanReference);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
