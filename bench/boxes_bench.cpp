// Loot boxes on the shipped menu content: a gun box's draws with the real groups, a frame of
// the card reveal and of the roulette, and a whole opening from OpenBoxByIndex to the last card
// at the box scene's timings, each beside a same-run reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "AllocCounter.h"
#include "MainSceneBench.h"
#include "core/MainMenu.h"
#include "economy/LootContainer.h"
#include "economy/boxes/BoxContainer.h"
#include "economy/boxes/CardShooter.h"
#include "economy/boxes/LootBox.h"
#include "economy/boxes/Roulette.h"
#include "engine/math/Random.h"
#include "engine/scene/FindObjects.h"
#include "engine/time/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Widgets.h"

using namespace Tolvern;

namespace {

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

BoxContainer* Menu(const char* name) {
    bench::StartToMenu(bench::FreshFolder(name));
    return MainMenu::Instance() ? MainMenu::Instance()->BoxContainer : nullptr;
}

// A gun box's draws after the first-guns sequence (the weighted path, both gun slots), with
// the card counts; the grant itself is a save and is measured with the whole opening below.
void BM_GunBoxDraws(benchmark::State& state) {
    BoxContainer* container = Menu("draws");
    if (!container) {
        state.SkipWithError("no box container");
        return;
    }
    auto* box = static_cast<GunLootbox*>(container->_lootBoxes[0]);
    LootContainer* group = box->_lootContainer;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        const int a = engine::Random::Range(0, 100);
        LootSO* slot0 = a <= 33 ? box->_notRepeatableItemContainer->GetClothLootbox()
                                : box->_notRepeatableItemContainer->GetMoney();
        LootSO* slot1 = group->GetRandomLoot();
        const int p = engine::Random::Range(0, 100);
        LootSO* slot2 = p <= 50 ? box->_notRepeatableItemContainer->GetHealth() : box->GetRandomGunLootOtherThan(slot1);
        int cards = box->GenerateCardsForLoot(slot0) + box->GenerateCardsForLoot(slot1) + box->GenerateCardsForLoot(slot2);
        benchmark::DoNotOptimize(cards);
    }
    Report(state, before);
}
BENCHMARK(BM_GunBoxDraws)->Unit(benchmark::kMicrosecond);

// Reference: the draws' own randomness (six uniform integers).
void BM_RefSixRandomRanges(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(engine::Random::Range(0, 100));
}
BENCHMARK(BM_RefSixRandomRanges)->Unit(benchmark::kMicrosecond);

// One physics step of a spinning roulette on the shipped strip (restarted when it stops).
void BM_RouletteStep(benchmark::State& state) {
    BoxContainer* container = Menu("roulette");
    auto* spinner = engine::FindObjectOfType<SpinRoulette::Spinner>(true);
    auto* initializer = engine::FindObjectOfType<SpinRoulette::SpinInitializer>(true);
    if (!container || !spinner || !initializer) {
        state.SkipWithError("no roulette");
        return;
    }
    LootContainer* cloth = container->GetLootContainer(1);
    LootSO* chosen = cloth->GetLootByIndex(0);
    initializer->SetLootSOWhicWillBeSelected(chosen);
    initializer->InitAndSetPositionCard();
    spinner->StartSpin(chosen, false);
    for (int i = 0; i < 50; ++i) spinner->Step(0.02f);  // warm
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        spinner->Step(0.02f);
        if (!spinner->_isSpining && !spinner->_isShineAnimation) {
            state.PauseTiming();
            spinner->CancelInvoke();
            spinner->StartSpin(chosen, false);
            state.ResumeTiming();
        }
    }
    Report(state, before);
}
BENCHMARK(BM_RouletteStep)->Unit(benchmark::kMicrosecond);

// A menu frame with a three-card reveal drifting on the overlay, beside the same menu frame
// with no box open.
void BM_RevealFrame(benchmark::State& state) {
    BoxContainer* container = Menu("reveal");
    CardShooter* shooter = engine::FindObjectOfType<CardShooter>(true);
    if (!container || !shooter) {
        state.SkipWithError("no reveal");
        return;
    }
    if (state.range(0) == 1) {
        container->OpenBoxByIndex(0, false, false);
        for (int i = 0; i < 240 && !shooter->isCardActivate(); ++i) engine::FrameLoop::Step(bench::kMainSceneDt);
    }
    for (int i = 0; i < 120; ++i) engine::FrameLoop::Step(bench::kMainSceneDt);  // warm
    const long long before = bench::allocations.load();
    for (auto _ : state) engine::FrameLoop::Step(bench::kMainSceneDt);
    Report(state, before);
}
BENCHMARK(BM_RevealFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Whole openings: OpenBoxByIndex, the box's drop and break, the cards flown in and each one
// tapped open as soon as it may be, to the accept; wall milliseconds per second of game time.
// Arg 0: the idle menu over the same game time (reference).
void BM_OpenBoxToLastCard(benchmark::State& state) {
    BoxContainer* container = Menu("opening");
    CardShooter* shooter = engine::FindObjectOfType<CardShooter>(true);
    if (!container || !shooter) {
        state.SkipWithError("no boxes");
        return;
    }
    double wall = 0, game = 0, cpu = 0;
    const uint64_t commitsBefore = engine::PlayerPrefs::Commits();
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuNow();
        int frames = 0;
        if (state.range(0) == 1) {
            container->OpenBoxByIndex(0, false, false);
            while (!shooter->_acceptButtonCenter->activeSelf() && frames < 1200) {
                if (shooter->isCardActivate()) shooter->OpneNextCard();
                engine::FrameLoop::Step(bench::kMainSceneDt);
                ++frames;
            }
            shooter->_acceptButtonCenter->GetComponent<engine::Button>()->onClick.Invoke();
        } else {
            for (; frames < 150; ++frames) engine::FrameLoop::Step(bench::kMainSceneDt);
        }
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpu += cpuNow() - cpuStart;
        game += frames * bench::kMainSceneDt;
    }
    state.counters["wall_ms_per_game_s"] = wall / game;
    state.counters["cpu_ms_per_game_s"] = cpu / game;
    state.counters["game_s_per_opening"] = game / static_cast<double>(state.iterations());
    // Store commits, each one disk sync of the write-ahead log.
    state.counters["syncs_per_iteration"] =
        static_cast<double>(engine::PlayerPrefs::Commits() - commitsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenBoxToLastCard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
