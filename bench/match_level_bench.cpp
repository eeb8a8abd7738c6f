// What a match's level costs: the four-team team-brawl level from its document to activated
// (objects, territory grids, nav mesh, render textures; no frame waits), loaded first and again
// (grids and nav mesh from the per-level caches, beside the grids cast again), and its unload, beside
// parsing the document alone; a paint hit on a standing tower with its four-slot paint, render
// values and flasher, beside the health drain alone; and the roster of that level's four teams
// of five from a warm pool of template bots, beside one warm bot's spawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "core/Colors/ColorHolder.h"
#include "core/Game.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Resources.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "characters/Bot/Bot.h"
#include "characters/Bot/CharacterPoolMono.h"
#include "core/Colors/FlagHolder.h"
#include "economy/ShopItem.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "match/CharactersController.h"
#include "match/HealthV0.h"
#include "match/LevelController.h"
#include "match/PlayerPoint.h"
#include "scenes/BotTemplate.h"
#include "scenes/SkinCatalogue.h"
#include "weapons/BaseWeaponAI.h"
#include "weapons/IWeaponProvider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponAIFactory.h"
#include "match/IComponentsCache.h"
#include "match/Level.h"
#include "match/Targets.h"
#include "match/Tower.h"
#include "match/TowerPaint.h"
#include "match/TowerVisuals.h"
#include "paint/PaintableObject.h"
#include "scenes/LevelDocument.h"
#include "scenes/LevelNavMeshCache.h"
#include "scenes/LevelScene.h"
#include "scenes/Startup.h"

using namespace Tolvern;

namespace {

Level* LoadActivated() {
    engine::SceneManager::LoadScene(Scenes::kTeamBrawlLevel, engine::LoadSceneMode::Additive);
    Level* level = Level::Current();
    level->Init();
    for (PaintableObject* p : level->PaintableObjects()) p->CacheObject();
    for (PaintableObject* p : level->PaintableObjects()) p->CreateTextures();
    return level;
}

void Unload(Level* level) {
    for (PaintableObject* p : level->PaintableObjects()) p->DestroyTextures();
    engine::SceneManager::UnloadScene(Scenes::kTeamBrawlLevel);
    Game::Cache().ClearAll();
    Targets::_().ClearAllTargets();
}

// One frame, as the game runs after an unload: it frees what the unload tore down. Without it
// every unloaded level's objects stay in memory, and their switched-off colliders in the
// collision world's tree, which every later query then walks past.
void EndFrame() { engine::FrameLoop::Step(1.0 / 60); }

// Every load builds the nav mesh, as the first load of a level in a run does.
void BM_LoadTeamBrawlLevel(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Debug::SetConsoleOutput(false);
    for (auto _ : state) {
        Level* level = LoadActivated();
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        Unload(level);
        EndFrame();
        Scenes::LevelNavMeshCache::Clear();
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_LoadTeamBrawlLevel)->Unit(benchmark::kMillisecond);

// The level loaded again in the same run (the second load of a run, as every load after the
// first sees the caches): its nav mesh and its nine platforms' territory grids come from the
// per-level caches; each grid's key (the colliders under the platform) is still worked out.
void LoadAgain(benchmark::State& state, bool raycastGrids) {
    engine::Engine::Reset();
    engine::Debug::SetConsoleOutput(false);
    Unload(LoadActivated());
    EndFrame();
    if (raycastGrids) Scenes::LevelSurfaceCache::Clear();
    for (auto _ : state) {
        Level* level = LoadActivated();
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        Unload(level);
        EndFrame();
        if (raycastGrids) Scenes::LevelSurfaceCache::Clear();
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}

void BM_LoadTeamBrawlLevelAgain(benchmark::State& state) { LoadAgain(state, false); }
BENCHMARK(BM_LoadTeamBrawlLevelAgain)->Unit(benchmark::kMillisecond);

// Reference: the same, with the grids cast ray by ray every time (the nav mesh still cached).
void BM_LoadTeamBrawlLevelAgainRaycastGrids(benchmark::State& state) { LoadAgain(state, true); }
BENCHMARK(BM_LoadTeamBrawlLevelAgainRaycastGrids)->Unit(benchmark::kMillisecond);

void BM_UnloadTeamBrawlLevel(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Debug::SetConsoleOutput(false);
    for (auto _ : state) {
        state.PauseTiming();
        EndFrame();  // the previous unload's objects
        Level* level = LoadActivated();
        state.ResumeTiming();
        Unload(level);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_UnloadTeamBrawlLevel)->Unit(benchmark::kMillisecond);

void BM_ParseTeamBrawlDocument(benchmark::State& state) {
    const std::string text = engine::Resources::ReadAllText("levels/TeamBrawl_01.json");
    for (auto _ : state) benchmark::DoNotOptimize(Scenes::ParseLevelDocument(text));
}
BENCHMARK(BM_ParseTeamBrawlDocument)->Unit(benchmark::kMillisecond);

// Enemy hits of a tiny amount on a tower of a huge health, with own refills between them, so
// every hit mixes layers, writes the block and asks for a flash.
void BM_TowerPaintHit(benchmark::State& state) {
    engine::Engine::Reset();
    ColorHolder::LoadDefault();
    auto* go = engine::GameObject::Create("Tower");
    go->SetActive(false);
    go->AddComponent<engine::MeshRenderer>();
    auto* paint = go->AddComponent<TowerPaint2>();
    go->AddComponent<TowerRender>();
    auto* flasher = go->AddComponent<TowerFlasher>();
    flasher->_towerPaint = paint;
    auto* tower = go->AddComponent<Tower>();
    tower->_health = 1000000000;
    tower->_towerPaint = paint;
    tower->_towerFlasher = flasher;
    go->SetActive(true);
    tower->Init();
    tower->ActivateTower(Team::Team1);
    const Team teams[] = {Team::Team2, Team::Team1, Team::Team3, Team::Team4};
    for (int i = 0; i < 64; ++i) tower->DoDamage(teams[i % 4], 1);  // warm the block's slots
    const long long before = bench::allocations.load();
    int i = 0;
    for (auto _ : state) tower->DoDamage(teams[(i++) & 3], 1);
    state.counters["allocs_per_hit"] = static_cast<double>(bench::allocations.load() - before) / state.iterations();
    engine::Engine::Reset();
}
BENCHMARK(BM_TowerPaintHit);

void BM_TowerHealthDrainAlone(benchmark::State& state) {
    HealthV0 health(1, 1e9f);
    for (auto _ : state) {
        health.Drain(1);
        benchmark::DoNotOptimize(health.Current01());
    }
}
BENCHMARK(BM_TowerHealthDrainAlone);

// The roster's world: the team-brawl level as the current level, and the main scene's roster
// with its pool of template bots (a plain gun each, the empty weapon brain).
class RosterHolster : public engine::Behaviour, public Weapon::IWeaponProvider {
public:
    Weapon::Weapon* gun = nullptr;
    Weapon::Weapon* SwitchTo(WeaponType) override { return gun; }
    void DisableCurrentWeapon() override {}
};

struct RosterWorld {
    std::unique_ptr<Scenes::SkinCatalogue> catalogue;
    Level* level = nullptr;
    CharactersController* roster = nullptr;
    CharacterPoolMono* pool = nullptr;
};

RosterWorld MakeRosterWorld() {
    engine::Engine::Reset();
    engine::Debug::SetConsoleOutput(false);
    RosterWorld w;
    ShopItem::ClearDatabase();
    w.catalogue = std::make_unique<Scenes::SkinCatalogue>();
    w.catalogue->Enable();
    ColorHolder::LoadDefault();
    FlagHolder::LoadDefault();
    Weapon::WeaponAIFactory::_list()[WeaponType::Pistol] = [](ICharacterAI*) {
        return std::make_unique<Weapon::EmptyWeaponAI>();
    };
    engine::Templates::Register("RosterBot", [] {
        Scenes::BotTemplateOptions o;
        o.addHolster = [](engine::GameObject* r) -> engine::Object* {
            auto* hg = engine::GameObject::Create("Holster");
            hg->transform()->SetParent(r->transform(), false);
            auto* h = hg->AddComponent<RosterHolster>();
            auto* gg = engine::GameObject::Create("Gun");
            gg->transform()->SetParent(hg->transform(), false);
            h->gun = gg->AddComponent<Weapon::Weapon>();
            return h;
        };
        return Scenes::BuildBotTemplate(o);
    });
    w.level = LoadActivated();
    LevelController::SetCurrentLevel(w.level);
    auto* rosterGo = engine::GameObject::Create("Characters");
    rosterGo->SetActive(false);
    w.roster = rosterGo->AddComponent<CharactersController>();
    auto* poolGo = engine::GameObject::Create("Bots");
    poolGo->transform()->SetParent(rosterGo->transform(), false);
    auto* factory = poolGo->AddComponent<EngineBotFactoryMethod>();
    factory->_botPrefab = engine::Template("RosterBot");
    w.pool = poolGo->AddComponent<CharacterPoolMono>();
    w.pool->_factoryMethod = factory;
    w.pool->_prefabricateAmount = 20;
    rosterGo->SetActive(true);
    return w;
}

// Takes the match's characters out: every bot goes back to the pool.
void EndRoster(RosterWorld& w) {
    w.roster->ActivateCharacters();
    w.roster->DestroyCharacters();
}

void TearDownRoster() {
    Weapon::WeaponAIFactory::_list().erase(WeaponType::Pistol);
    engine::Engine::Reset();
}

void BM_RosterFourTeamsOfFiveWarmPool(benchmark::State& state) {
    RosterWorld w = MakeRosterWorld();
    // One match first, so every bot has spawned and holds its gun and skin once.
    w.roster->CreateCharacters(Team::Team1, w.level);
    EndRoster(w);
    for (auto _ : state) {
        w.roster->CreateCharacters(Team::Team1, w.level);
        state.PauseTiming();
        if (Targets::_().Characters().Count() != 20) state.SkipWithError("the roster is not four teams of five");
        EndRoster(w);
        state.ResumeTiming();
    }
    TearDownRoster();
}
BENCHMARK(BM_RosterFourTeamsOfFiveWarmPool)->Unit(benchmark::kMicrosecond);

// Reference: one warm bot taken from the pool, spawned on a point and given back.
void BM_SpawnOneWarmBot(benchmark::State& state) {
    RosterWorld w = MakeRosterWorld();
    PlayerPoint* point = w.level->SpawnPoints()[1];
    for (auto _ : state) {
        ICharacter* bot = w.pool->Get();
        bot->Spawn(point, nullptr, 0);
        state.PauseTiming();
        bot->EnableCharacter();
        bot->DisableCharacter();
        state.ResumeTiming();
    }
    TearDownRoster();
}
BENCHMARK(BM_SpawnOneWarmBot)->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
