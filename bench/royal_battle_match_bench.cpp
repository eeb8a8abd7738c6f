// A royal-battle frame as the headless game plays it: the main scene from the loader, royal
// battle started from the mode loader (lobby and fly-over included) on the shipped level with
// its ten characters, eight boxes, the token pool and the shrinking zone with its damage. A
// token is dropped every 10 frames beside a character (falling, waiting as loot, drawn in), so
// tokens are always in flight. The bots fight with the main scene's pistols.
//  - BM_RoyalBattleFrame/0: one frame 10 s into play with the paint manager off (paint calls
//    dropped, no rasterisation, as the frame's target counts it); /1: the same with paint
//    rasterised. Counters: heap allocations per frame, the share of frames that allocated
//    nothing, the characters still in the match (all ten: their health outlasts the timed
//    frames, so the frame stays the same while measured).
//  - BM_IdleMenuFrame: reference, a frame of the main menu in the same program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllocCounter.h"
#include "MainSceneBench.h"
#include "characters/IAliveCharacter.h"
#include "characters/ICharacter.h"
#include "characters/IHealth.h"
#include "characters/ITargetable.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "match/BattleRoyalOffMode.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelController.h"
#include "match/RbTokenContainer.h"
#include "match/Targets.h"
#include "paint/PaintManager.h"
#include "scenes/Startup.h"
#include "scenes/StartupScenes.h"
#include "ui/UIController.h"
#include "scenes/WeaponContent.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDt = 1.0 / 60;

using bench::FreshFolder;
using bench::StartToMenu;

// Beside the n-th listed character, so the tokens land among the fighters.
void DropToken(Tolvern::RbTokenContainer* tokens, int n) {
    auto items = Tolvern::Targets::_().Characters().Items();
    if (items.Count() == 0) return;
    Tolvern::ITargetable* target = items[n % items.Count()];
    tokens->DropTokens(1, target->GetTargetPosition() + engine::Vector3(0, 1, 0));
}

// A steady ten-character frame: nobody dies once play has started (the zone and the guns still
// hit; the health only outlasts the run).
void Sturdy() {
    for (Tolvern::ITargetable* t : Tolvern::Targets::_().Characters().Items())
        if (auto* alive = dynamic_cast<Tolvern::IAliveCharacter*>(t); alive && alive->Health() &&
                                                                       alive->Health()->MaxHealth() < 1e9f) {
            alive->Health()->SetMaxHealth(1'000'000'000);
            alive->Health()->SetCurrentHealth(1e9f);
        }
}

void BM_RoyalBattleFrame(benchmark::State& state) {
    fs::path dir = FreshFolder("royal_battle");
    StartToMenu(dir);
    auto* mode = engine::FindObjectOfType<Tolvern::BattleRoyalOffMode>(true);
    auto* loader = Tolvern::GameModeLoader::Instance();
    if (!mode || !loader) {
        state.SkipWithError("no royal-battle starter in the main scene");
        return;
    }
    loader->EnableMode(static_cast<int>(Tolvern::GameMode::RoyalBattle));
    auto* paint = engine::FindObjectOfType<Tolvern::PaintManager>(true);
    // Load, lobby and fly-over, then 10 s of play with tokens dropping.
    int frame = 0;
    for (; frame < 60 * 16; ++frame) {
        if (state.range(0) == 0 && paint && paint->enabled() && !mode->IsStarting()) paint->SetEnabled(false);
        if (!mode->IsStarting()) Sturdy();
        // Play starts with the try-weapon offer, which pauses the game: declined.
        if (!mode->IsStarting())
            if (auto* ui = engine::FindObjectOfType<Tolvern::UIController>(true); ui && ui->IsTryoutOpen()) ui->CloseTryout();
        if (mode->TokenContainer() && !mode->IsStarting() && frame % 10 == 0) DropToken(mode->TokenContainer(), frame / 10);
        engine::FrameLoop::Step(kDt);
    }
    if (!Tolvern::LevelController::CurrentLevel() || mode->IsStarting() || !mode->TokenContainer()) {
        state.SkipWithError("the royal battle is not playing");
        return;
    }
    Tolvern::RbTokenContainer* tokens = mode->TokenContainer();
    state.counters["characters_at_start"] = Tolvern::Targets::_().Characters().Count();
    long long allocations = 0, frames = 0, quietFrames = 0, dropAllocations = 0;
    for (auto _ : state) {
        // The drop stands for a death's; what it allocates is counted apart from the frame.
        const long long dropBefore = bench::allocations.load(std::memory_order_relaxed);
        if (++frame % 10 == 0) DropToken(tokens, frame / 10);
        dropAllocations += bench::allocations.load(std::memory_order_relaxed) - dropBefore;
        const long long before = bench::allocations.load(std::memory_order_relaxed);
        engine::FrameLoop::Step(kDt);
        const long long made = bench::allocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        quietFrames += made == 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames) / static_cast<double>(frames);
    state.counters["characters"] = Tolvern::Targets::_().Characters().Count();  // at the end
    state.counters["drop_allocs/frame"] = static_cast<double>(dropAllocations) / static_cast<double>(frames);
    engine::Engine::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_RoyalBattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1800);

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
