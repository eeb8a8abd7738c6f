// A turret's detect-and-aim step on a team-brawl roster: 12 characters in four teams spread
// over a level-sized square, the turret owned by one team, target picked by the team-brawl
// provider (line of sight against the level's blockers) and the turret turned towards it.
//
// Four firing turrets with their bullets: whole frames of a level of 2,000 static colliders
// with four turrets from the turret template, one per team, each shooting at the 12 characters'
// hit colliders; beside the same level with the turrets neutral.
#include <benchmark/benchmark.h>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include <cmath>
#include <memory>
#include <vector>

#include "characters/ICharacter.h"
#include "characters/ITargetable.h"
#include "core/Game.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "characters/TargetProvider.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/HealthV0.h"
#include "match/IComponentsCache.h"
#include "match/Targets.h"
#include "match/Turret.h"
#include "match/TurretFill.h"
#include "match/TurretPoint.h"
#include "match/TurretRotator.h"
#include "match/TurretShooter.h"
#include "match/TurretSpawner.h"
#include "match/TurretTargetDetector.h"
#include "scenes/Startup.h"
#include "ui/CamerasController.h"
#include "scenes/TurretTemplate.h"
#include "paint/Splash/BaseSplashPool.h"
#include "weapons/ProjectilePool.h"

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

// A match character as the turret and its bullets meet it: a target in the registry and a hit
// collider in the component cache, with a health of 300 that never runs out.
class Fighter : public engine::Behaviour, public ICharacter, public ITargetable {
public:
    void DoDamage(ICharacter*, float damage) override { taken += damage; }
    void DoDamage(float damage) override {
        taken += damage;
        ++hits;
    }
    bool IsAlive() override { return true; }
    IHealth* Health() override { return &health; }
    void CharacterKilled() override {}
    void EnableDamage() override {}
    void DisableDamage() override {}
    engine::Event<ICharacter*>& OnDead() override { return events; }
    bool IsActive() override { return true; }
    ::Tolvern::Team Team() override { return team; }
    CharacterTransform* CTransform() override { return nullptr; }
    ::Tolvern::Swimmer* Swimmer() override { return nullptr; }
    void Spawn(PlayerPoint*, const engine::Sprite*, int) override {}
    void EnableCharacter() override {}
    engine::Event<ICharacter*>& OnEnabled() override { return events; }
    void DisableCharacter() override {}
    engine::Event<ICharacter*>& OnDisabled() override { return events; }
    void RespawnCharacter() override {}
    engine::Event<ICharacter*>& OnRespawn() override { return events; }
    engine::Vector3 GetTargetPosition() override { return transform()->position(); }
    bool CanBeTargetForTeam(::Tolvern::Team) override { return true; }
    TargetType GetTargetType() override { return TargetType::Enemy; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}

    ::Tolvern::Team team = ::Tolvern::Team::Team1;
    HealthV1 health{300, 300};
    engine::Event<ICharacter*> events;
    float taken = 0;
    long long hits = 0;
};

struct FiringLevel {
    explicit FiringLevel(bool firing) {
        engine::Debug::logEnabled = false;
        engine::Engine::Reset();
        bullets = std::make_unique<Scenes::TurretBullets>();
        engine::SceneManager::RegisterScene("TurretsFiringBench", [](engine::Scene) {});
        engine::SceneManager::LoadScene("TurretsFiringBench");  // builds the bullet pools
        Scenes::TurretValues values;
        values.tankMaxHealth = 1e9f;  // shots cost paint; a long run must not empty the tanks
        Scenes::RegisterTurretTemplate(values, &bullets->Bullets());

        // The match's level camera, looking down on the square: hit flashes test it.
        auto* camGo = engine::GameObject::Create("LevelCamera");
        camGo->transform()->SetPositionAndRotation({0, 30, -20}, engine::Quaternion::Euler(55, 0, 0));
        auto* camera = camGo->AddComponent<engine::Camera>();
        engine::GameObject::Create("Cameras")->AddComponent<CamerasController>()->levelCamera = camera;

        // The floor and 2,000 small static colliders of scenery around the square.
        auto* floor = engine::GameObject::Create("Floor");
        floor->SetLayer(Layers::PaintPlatformLayer());
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size({200, 1, 200});
        for (int i = 0; i < 2000; ++i) {
            auto* prop = engine::GameObject::Create("Prop");
            const float a = 0.0031415f * static_cast<float>(i);
            const float r = 40.0f + static_cast<float>(i % 50);
            prop->transform()->SetPosition({r * std::cos(a * 2), 0.5f, r * std::sin(a * 2)});
            prop->AddComponent<engine::BoxCollider>();
        }
        // Twelve fighters, three per team, on a ring about the centre.
        for (int i = 0; i < 12; ++i) {
            auto* go = engine::GameObject::Create("Fighter");
            const float a = 0.5235988f * static_cast<float>(i);
            go->transform()->SetPosition({4 * std::cos(a), 1, 4 * std::sin(a)});
            auto* f = go->AddComponent<Fighter>();
            f->team = static_cast<Team>(i % 4);
            auto* hit = engine::GameObject::Create("Hit");
            hit->transform()->SetParent(go->transform(), false);
            hit->SetLayer(Layers::CharacterLayer());
            hit->AddComponent<engine::CapsuleCollider>();
            Game::Cache().Characters().Add(hit, f);
            Targets::_().Characters().Add(f);
            fighters.push_back(f);
        }
        // Four turrets at the corners, each facing the centre; owned one per team, or neutral.
        auto* points = engine::GameObject::Create("TurretPoints");
        const engine::Vector3 corners[] = {{-12, 0, -12}, {12, 0, -12}, {12, 0, 12}, {-12, 0, 12}};
        for (int i = 0; i < 4; ++i) {
            auto* p = engine::GameObject::Create("TurretPoint");
            p->transform()->SetParent(points->transform(), false);
            p->transform()->SetPosition(corners[i]);
            // The aiming axis is the turret's -x: turn it to the centre.
            const engine::Vector3 in = -corners[i].normalized();
            p->transform()->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3(-1, 0, 0), in));
            p->AddComponent<TurretPoint>()->SetTeam(firing ? static_cast<Team>(i) : Team::Neutral);
        }
        auto* go = engine::GameObject::Create("TurretSpawner");
        go->SetActive(false);
        spawner = go->AddComponent<TurretSpawner>();
        spawner->_pool._prefab = engine::Template(Scenes::kTurretTemplate);
        spawner->_spawnPointsParent = points->transform();
        go->SetActive(true);
    }
    ~FiringLevel() {
        bullets.reset();
        engine::Engine::Reset();
    }
    long long Hits() const {
        long long n = 0;
        for (const Fighter* f : fighters) n += f->hits;
        return n;
    }
    int BulletsInFlight() const {
        engine::Transform* c = bullets->Bullets().container();
        int n = 0;
        for (int i = 0; c && i < c->childCount(); ++i) n += c->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<Scenes::TurretBullets> bullets;
    std::vector<Fighter*> fighters;
    TurretSpawner* spawner = nullptr;
};

void RunFrames(benchmark::State& state, bool firing) {
    FiringLevel level(firing);
    constexpr double kFrame = 1.0 / 60.0;
    // Ten seconds of play: every turret up, aimed and firing, the pools grown to their need;
    // the bullets in flight are counted over the last five.
    long long inFlight = 0;
    for (int i = 0; i < 600; ++i) {
        engine::FrameLoop::Step(kFrame);
        if (i >= 300) inFlight += level.BulletsInFlight();
    }
    const long long hitsBefore = level.Hits();
    const int madeBefore = level.bullets->Bullets()._countFactory + level.bullets->Splashes()._countFactory;
    const long long before = bench::allocations.load();
    for (auto _ : state) engine::FrameLoop::Step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    // Pooled objects made while measured (a pool growing to a rare peak of bullets in flight).
    state.counters["pooled_made"] = benchmark::Counter(
        level.bullets->Bullets()._countFactory + level.bullets->Splashes()._countFactory - madeBefore);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / frames);
    state.counters["hits_per_s"] = benchmark::Counter(static_cast<double>(level.Hits() - hitsBefore) / (frames / 60));
    state.counters["bullets_in_flight"] = benchmark::Counter(static_cast<double>(inFlight) / 300);
}

void BM_FourFiringTurretsFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FourFiringTurretsFrame);

// Reference: the same level and frame with the four turrets neutral (nothing aims or fires).
void BM_FourNeutralTurretsFrameReference(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_FourNeutralTurretsFrameReference);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
