// The hero way: a match's cups walked into the 85-item track with the items they fill found
// claimable, and a frame of the open track panel scrolling with its culling, each beside a
// same-run reference. Content: the shipped hero way (data/economy/heroway.json) as the menu
// builds it.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "economy/heroway/BattlePass.h"
#include "economy/heroway/BattlePassItem.h"
#include "economy/heroway/BattlePassView.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "match/LevelController.h"
#include "saves/Save.h"
#include "scenes/HeroWay.h"

namespace Tolvern {

// Puts a track back where a run of the benchmark started it.
struct HeroWayBenchAccess {
    static void Rewind(BattlePass* bp, const std::vector<int>& cupInto, int level, int countToOpen, bool isFill) {
        for (int i = 0; i < bp->BattlePassItemsLenght(); ++i) bp->GetBattlePassItem(i)->_cupInto = cupInto[i];
        bp->_level = level;
        bp->Endless()->CountToOpen = countToOpen;
        bp->Endless()->_isFill = isFill;
        bp->_itemsToGet.clear();
    }
};

}  // namespace Tolvern

namespace {

using namespace engine;

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

// The menu's hero way in a scene of its own, loaded on a saved total.
Tolvern::Scenes::HeroWayParts BuildMenu(int savedCups, bool withViews) {
    Engine::Reset();
    Debug::SetConsoleOutput(false);
    Tolvern::Saves::Save::_BattlePass::SaveBattlePassStruct = Tolvern::Saves::SaveBattlePass{savedCups, {}};
    Tolvern::Scenes::HeroWayParts parts;
    SceneManager::RegisterScene("BenchHeroWay", [&parts, withViews](Scene) {
        GameObject* root = GameObject::Create("Menu");
        auto* level = root->AddComponent<Tolvern::LevelController>();
        level->SetTutorialDone(true);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 1;
        parts = Tolvern::Scenes::BuildHeroWay(canvas, level, nullptr);
        // The walk alone: the track without its panel and strip.
        if (!withViews) {
            parts.battlePass->_battlePassView = nullptr;
            parts.battlePass->_littleBattlePass = nullptr;
        }
    });
    SceneManager::LoadScene("BenchHeroWay");
    for (int i = 0; i < 3; ++i) FrameLoop::Step(1.0 / 60);
    return parts;
}

// A match's 10 cups from 5 short of the end of item 60 (a 120-cup item of league 15): the item
// fills and is found claimable, the overflow goes into item 61. Arg 1 adds them; arg 0, the
// reference, only puts the track back, which both do every iteration.
void BM_MatchCups(benchmark::State& state) {
    auto parts = BuildMenu(3700 + 115, false);
    Tolvern::BattlePass* bp = parts.battlePass;
    std::vector<int> cupInto;
    for (int i = 0; i < bp->BattlePassItemsLenght(); ++i) cupInto.push_back(bp->GetBattlePassItem(i)->_cupInto);
    const int level = bp->Level();
    const bool add = state.range(0) != 0;
    int filled = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Tolvern::HeroWayBenchAccess::Rewind(bp, cupInto, level, 0, false);
        if (add) {
            int left = 0;
            filled += bp->TakeCups(10, left);
        }
        benchmark::DoNotOptimize(filled);
    }
    Report(state, before);
    if (add && filled != static_cast<int>(state.iterations())) state.SkipWithError("the item did not fill");
    Engine::Reset();
}
BENCHMARK(BM_MatchCups)->Arg(0)->Arg(1);

// The whole saved track replayed at once (7490 cups: all 84 items and two refills of the
// endless one), the worst a load walks.
void BM_WholeTrackWalk(benchmark::State& state) {
    auto parts = BuildMenu(0, false);
    Tolvern::BattlePass* bp = parts.battlePass;
    const std::vector<int> empty(bp->BattlePassItemsLenght(), 0);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Tolvern::HeroWayBenchAccess::Rewind(bp, empty, 0, 0, false);
        int left = 0;
        benchmark::DoNotOptimize(bp->TakeCups(7490, left));
    }
    Report(state, before);
    Engine::Reset();
}
BENCHMARK(BM_WholeTrackWalk);

// One frame of the open track panel while it scrolls (the flung content gliding, the culling
// showing and hiding items, the claimable items pulsing, the focus button and the strip), with
// 40 items full. Arg 0, the reference: the same menu frame with the panel closed.
void BM_PanelFrame(benchmark::State& state) {
    auto parts = BuildMenu(1300, true);
    const bool open = state.range(0) != 0;
    parts.battlePass->_mainBattlePassPanel->SetActive(open);
    ScrollRect* scroll = parts.scroll;
    RectTransform* content = scroll->content;
    for (int i = 0; i < 30; ++i) FrameLoop::Step(1.0 / 60);
    float direction = -1;
    auto step = [&] {
        // Back and forth across the track, as a player flings it.
        if (content->anchoredPosition.x < -15000) direction = 1;
        if (content->anchoredPosition.x > -500) direction = -1;
        if (scroll->velocity.x == 0) scroll->velocity = {direction * 3000, 0};
        FrameLoop::Step(1.0 / 60);
    };
    for (int i = 0; i < 3000; ++i) step();  // warm: every item has been shown and hidden
    const long long before = bench::allocations.load();
    for (auto _ : state) step();
    Report(state, before);
    Engine::Reset();
}
BENCHMARK(BM_PanelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN();
