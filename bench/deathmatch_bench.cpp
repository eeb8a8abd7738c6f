// A deathmatch frame as the headless game plays it: the main scene from the loader, the
// deathmatch started from the mode loader (lobby and fly-over included), bots fighting with
// their guns on the arena, deaths, respawns and scores. The target score is raised for the
// run so the match lasts through the measurement.
//  - BM_DeathmatchFrame: one frame once the match has played for a while (warm pools, every
//    character respawned at least once); counters: heap allocations per frame, the share of
//    frames that allocated nothing, kills scored during the measurement.
//  - BM_IdleMenuFrame: reference, a frame of the main menu in the same program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllocCounter.h"
#include "MainSceneBench.h"
#include "core/MainMenuController.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "match/DeathmatchMode.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/TeamScore.h"
#include "match/Targets.h"
#include "scenes/Startup.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;

using bench::FreshFolder;
using bench::StartToMenu;

int TotalScore(Tolvern::TeamScore* score) {
    int total = 0;
    for (int t = 0; t < 4; ++t) total += score->Score(static_cast<Tolvern::Team>(t));
    return total;
}

void BM_DeathmatchFrame(benchmark::State& state) {
    fs::path dir = FreshFolder("deathmatch");
    StartToMenu(dir);
    auto* mode = engine::FindObjectOfType<Tolvern::DeathmatchMode>(true);
    auto* loader = Tolvern::GameModeLoader::Instance();
    if (!mode || !loader) {
        state.SkipWithError("no deathmatch starter in the main scene");
        return;
    }
    auto* score = mode->gameObject()->GetComponent<Tolvern::TeamScore>();
    if (score) score->_maxScoreToWin = 250;
    loader->EnableMode(static_cast<int>(Tolvern::GameMode::Deathmatch));
    // Load, lobby, fly-over, then 60 s of play.
    for (int i = 0; i < 60 * 70; ++i) engine::FrameLoop::Step(kDt);
    if (!Tolvern::LevelController::CurrentLevel() || mode->IsStarting()) {
        state.SkipWithError("the deathmatch is not playing");
        return;
    }
    const int scoreBefore = score ? TotalScore(score) : 0;
    long long allocations = 0, frames = 0, quietFrames = 0;
    for (auto _ : state) {
        const long long before = bench::allocations.load(std::memory_order_relaxed);
        engine::FrameLoop::Step(kDt);
        const long long made = bench::allocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        quietFrames += made == 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames) / static_cast<double>(frames);
    state.counters["kills"] = score ? TotalScore(score) - scoreBefore : 0;
    state.counters["characters"] = Tolvern::Targets::_().Characters().Count();
    engine::Engine::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_DeathmatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void BM_IdleMenuFrame(benchmark::State& state) {
    fs::path dir = FreshFolder("idle");
    StartToMenu(dir);
    for (auto _ : state) engine::FrameLoop::Step(kDt);
    engine::Engine::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
