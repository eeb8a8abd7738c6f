// What a match's level costs: the four-team team-brawl level from its document to activated
// (objects, territory grids, nav mesh, render textures; no frame waits) and its unload, beside
// parsing the document alone; and a paint hit on a standing tower with its four-slot paint,
// render values and flasher, beside the health drain alone.
#include <benchmark/benchmark.h>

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
#include "match/HealthV0.h"
#include "match/IComponentsCache.h"
#include "match/Level.h"
#include "match/Targets.h"
#include "match/Tower.h"
#include "match/TowerPaint.h"
#include "match/TowerVisuals.h"
#include "paint/PaintableObject.h"
#include "scenes/LevelDocument.h"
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

void BM_LoadTeamBrawlLevel(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Debug::SetConsoleOutput(false);
    for (auto _ : state) {
        Level* level = LoadActivated();
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        Unload(level);
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_LoadTeamBrawlLevel)->Unit(benchmark::kMillisecond);

void BM_UnloadTeamBrawlLevel(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Debug::SetConsoleOutput(false);
    for (auto _ : state) {
        state.PauseTiming();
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

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
