// A team-brawl frame of the game as it is built: the loader, the main scene, the battle's mode
// start, then frames of play (bots roaming the team-brawl level on its nav mesh, their brains,
// the level's towers and turrets, the territory count, the level timer and the match
// observers). The roster is the shipped level's five per team, twenty characters (a second
// argument sets another count per team, for the cost's growth with the roster), with or without
// the pistols they take from the game's gun pool. Beside it, the main scene's menu frame of the
// same run. Beyond the level's five per team, the extra characters of a team spawn on its point
// itself (the spawn offsets are five); they walk apart within the ten warm seconds.
#include <benchmark/benchmark.h>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "engine/log/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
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
#include "match/TurretSpawner.h"
#include "scenes/StartupScenes.h"
#include "ui/UIController.h"
#include "paint/PaintManager.h"
#include "scenes/WeaponContent.h"
#include "weapons/WeaponManager.h"
#include "characters/Character.h"
#include "characters/ITargetable.h"

using namespace engine;
using namespace Tolvern;

namespace {

constexpr double kDt = 1.0 / 60;

// Runs frames until `done` or `limit` frames.
template <class F>
void RunUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) FrameLoop::Step(kDt);
}

void StartMenu() {
    Debug::SetConsoleOutput(false);
    Debug::logEnabled = false;
    Engine::Reset();
    SceneManager::LoadScene(Scenes::kLoaderScene);
    RunUntil([] { return GameModeLoader::Instance() != nullptr && FindObjectOfType<TeamBrawlOffMode>(true); }, 600);
    FrameLoop::Step(kDt);
}

// The menu frame: the main scene with no match.
void BM_MenuFrameReference(benchmark::State& state) {
    StartMenu();
    for (int i = 0; i < 60; ++i) FrameLoop::Step(kDt);
    for (auto _ : state) FrameLoop::Step(kDt);
    Engine::Reset();
}
BENCHMARK(BM_MenuFrameReference)->Unit(benchmark::kMicrosecond);

// Arg 1: the game's weapon content is there, so every bot takes a pistol from the shared gun
// pool and fires it through its stream AI, with the paint manager off (paint calls dropped, no
// rasterisation, as the frame's target counts it); arg 2: the same with paint rasterised;
// arg 0: the bots hold no guns. The second argument: characters per team (5 is the level's own).
bool g_contentRegistered = false;

// From the menu into a team brawl's play: the mode started from the main scene, the roster at
// `perTeam`, the try-weapon offer declined, the level timer and the towers made to outlast any
// measurement, the paint manager off for `paintOff`.
void StartTeamBrawl(bool withGuns, int perTeam, bool paintOff) {
    if (withGuns && !g_contentRegistered) {
        // From here on every game start of this program makes the weapon content.
        Scenes::WeaponContent::RegisterContent();
        g_contentRegistered = true;
    }
    StartMenu();
    // The player's gun choice among the game's guns, as the headless game starts it: the
    // player joins the roster with its gun.
    if (auto* content = Scenes::WeaponContent::Current()) WeaponManager::Init(content->Guns(), nullptr);
    auto* starter = FindObjectOfType<TeamBrawlOffMode>(true);
    starter->_showLobby = starter->_flyCam = false;
    // The roster is built in the frame the level has loaded.
    auto cut = LevelController::OnLevelLoaded.Add([perTeam] {
        if (Level* level = LevelController::CurrentLevel()) level->_charactersPerTeam = perTeam;
    });
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    auto* timer = FindObjectOfType<LevelTimer>(true);
    RunUntil([&] { return timer->IsCounting(); }, 600);
    // Play starts with the try-weapon offer, which pauses the game: declined.
    if (auto* ui = FindObjectOfType<UIController>(true)) ui->CloseTryout();
    timer->SetDuration(1e6f);  // no end inside the measurement
    // Towers that cannot fall: a tower ending would end the match inside the measurement.
    if (TowerSpawner* towers = TowerSpawner::Current())
        for (int i = 0; i < towers->Items().Count(); ++i) towers->Items()[i]->Health()->SetMaxHealth(1'000'000'000);
    if (paintOff) PaintManager::Instance()->SetEnabled(false);
    LevelController::OnLevelLoaded.Remove(cut);
}

void BM_TeamBrawlFrame(benchmark::State& state) {
    StartTeamBrawl(state.range(0) != 0, static_cast<int>(state.range(1)), state.range(0) == 1);
    for (int i = 0; i < 600; ++i) FrameLoop::Step(kDt);  // ten seconds of play: pools and lists warm
    long long before = bench::allocations.load();
    for (auto _ : state) FrameLoop::Step(kDt);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    state.counters["characters"] = Targets::_().Characters().Count();
    state.counters["towers"] = TowerSpawner::Current() ? TowerSpawner::Current()->Items().Count() : 0;
    state.counters["turrets"] = TurretSpawner::Current() ? TurretSpawner::Current()->Items().Count() : 0;
    int armed = 0;
    for (ITargetable* t : Targets::_().Characters().Items())
        if (auto* c = dynamic_cast<Character*>(t); c && c->Weapon()) ++armed;
    state.counters["armed"] = armed;
    Engine::Reset();
}
BENCHMARK(BM_TeamBrawlFrame)
    ->Args({0, 5})
    ->Args({1, 5})
    ->Args({2, 5})
    ->Args({1, 3})
    ->Args({1, 10})
    ->Args({1, 20})
    ->Unit(benchmark::kMicrosecond);

// What a drawing camera would read each frame, which the headless game otherwise makes only when
// read: every drawable renderer's visibility and every mesh's vertices and normals (the stream
// tubes' rewrites among them).
void ReadPresentation() {
    for (Renderer* r : Renderer::AllRenderers()) {
        if (!r->isDrawable()) continue;
        benchmark::DoNotOptimize(r->isVisible());
        if (const Mesh* m = r->mesh()) {
            benchmark::DoNotOptimize(m->vertices().data());
            benchmark::DoNotOptimize(m->normals().data());
        }
    }
}

// A whole three-minute team brawl of the shipped level's twenty characters with their pistols,
// paint on: 10,800 frames of 1/60 s from the first frame of play (start-up not timed; the towers
// cannot fall, so the match lasts its three minutes). Arg 1 reads the presentation every frame.
void BM_TeamBrawlThreeMinutes(benchmark::State& state) {
    constexpr int kFrames = 3 * 60 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        StartTeamBrawl(true, 5, false);
        long long before = bench::allocations.load();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            FrameLoop::Step(kDt);
            if (state.range(0) == 1) ReadPresentation();
        }
        state.PauseTiming();
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / kFrames);
        state.counters["characters"] = Targets::_().Characters().Count();
        Engine::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TeamBrawlThreeMinutes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame's cost against the roster: 20, 40 and 80 characters over the same stretch of play,
// the minute after the ten warm seconds (frames 600 to 4,200). Left to choose its own count, the
// benchmark measures about half a second of CPU, so a larger roster would be measured over a
// shorter and earlier stretch of the match (about 9 s of play at 80 characters against 45 s at
// 20), which is not the same game.
BENCHMARK(BM_TeamBrawlFrame)
    ->Name("BM_TeamBrawlRoster")
    ->Args({1, 5})
    ->Args({1, 10})
    ->Args({1, 20})
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN()
