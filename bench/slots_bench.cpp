// The main menu's loot-box slots as the main scene builds them: a menu frame with three slots
// counting down, the slot pop-up open on one of them and the advertisement counter ticking,
// beside the same frame with no slots; and the restore of three running slots after an
// absence, beside the three record saves that restore makes.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "economy/slots/LootBoxInfoPanel.h"
#include "economy/slots/LootboxSlot.h"
#include "economy/slots/LootboxSlotsController.h"
#include "economy/slots/PersonalLootboxTimer.h"
#include "economy/slots/RewardShowCounter.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "saves/GameTime.h"
#include "saves/LootboxTimeLoader.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "scenes/LootboxSlotsScene.h"

using namespace engine;
using Tolvern::Saves::GameTime;
using Tolvern::Saves::Save;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kNow = "05/03/2025 12:00:00";

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

struct Menu {
    explicit Menu(bool withSlots) {
        Engine::Reset();
        Debug::SetConsoleOutput(false);
        Debug::logEnabled = false;
        Save::LootboxTime::SaveLootTime = Save::LootboxTime::InitDefaultLootTime();
        GameTime::IsConnectedToInternet = true;
        GameTime::LastTime = kNow;
        SceneManager::RegisterScene("SlotsBench", [this, withSlots](Scene) {
            GameObject* menu = GameObject::Create("MainMenu");
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->transform()->SetParent(menu->transform(), false);
            canvas->AddComponent<Canvas>();
            if (withSlots) parts = Tolvern::Scenes::BuildLootboxSlots(menu, canvas, GameObject::Create("Controllers"));
        });
        SceneManager::LoadScene("SlotsBench");
        FrameLoop::Step(kFrame);
    }
    ~Menu() {
        Debug::logEnabled = true;
        Save::LootboxTime::SaveLootTime.reset();
        Engine::Reset();
    }
    // Three slots counting down from their restore, with their start times already known.
    void RunningRecords() {
        for (auto& r : *Save::LootboxTime::SaveLootTime) {
            r.LootboxStateIndex = Tolvern::kTimerActiveState;
            r.IsTimerStart = true;
            r.StartLootboxTime = "05/03/2025 11:00:00";
        }
        Save::LootTime.Save(Save::LootboxTime::SaveLootTime);
    }
    // The three advertisement slots blocked for a minute from now.
    void BlockCounter() {
        for (int i = 0; i < 3; ++i) {
            Tolvern::Saves::PlayerPrefsExtension::SetString(Tolvern::RewardShow::TimeKey + std::to_string(i), kNow);
            Tolvern::Saves::PlayerPrefsExtension::SetInt(Tolvern::RewardShow::TimerTimeKey + std::to_string(i), 60);
        }
        parts.counter->Load();
        parts.counter->OnInternetEnable(kNow);
    }
    Tolvern::Scenes::LootboxSlotsParts parts;
};

void MenuFrames(benchmark::State& state, bool withSlots) {
    Menu m(withSlots);
    if (withSlots) {
        m.RunningRecords();
        Tolvern::Saves::LootboxTimeLoader* loader = Tolvern::Saves::LootboxTimeLoader::_.Get();
        loader->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);
        loader->LoadLootboxTime();
        m.parts.slots->GetLootboxSlot(0)->OnLootboxClick();  // the pop-up on slot 0
        m.BlockCounter();
    }
    for (int i = 0; i < 240; ++i) FrameLoop::Step(kFrame);  // warm
    long long outside = 0;  // the counter's re-blocking between frames
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        // Between frames, the counter is blocked again before its slots free and the boxes
        // get their time back before they open (a free or an opening is a save).
        if (withSlots && (m.parts.counter->Slot(0).TimerTime <= 2 ||
                          m.parts.slots->GetTimer(0)->TimeInSeconds() < 10)) {
            const long long set = bench::allocations.load();
            state.PauseTiming();
            m.BlockCounter();
            for (int i = 0; i < 3; ++i)
                if (m.parts.slots->GetTimer(i)->TimeInSeconds() < 10)
                    m.parts.slots->GetLootboxSlot(i)->StartTimerAndSetTimerActiveState(3600, true);
            state.ResumeTiming();
            outside += bench::allocations.load() - set;
        }
        FrameLoop::Step(kFrame);
    }
    Report(state, before + outside);
    if (withSlots && !m.parts.panel->IsPanelOpen()) state.SkipWithError("the pop-up closed");
}

void BM_MenuFrameNoSlots(benchmark::State& state) { MenuFrames(state, false); }
BENCHMARK(BM_MenuFrameNoSlots);

void BM_MenuFrameThreeRunningSlotsPopUpAndCounter(benchmark::State& state) { MenuFrames(state, true); }
BENCHMARK(BM_MenuFrameThreeRunningSlotsPopUpAndCounter);

void BM_RestoreThreeSlots(benchmark::State& state) {
    Menu m(true);
    m.RunningRecords();
    Tolvern::Saves::LootboxTimeLoader* loader = Tolvern::Saves::LootboxTimeLoader::_.Get();
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        loader->OnSaveLoaded(*Save::LootboxTime::SaveLootTime);
        loader->LoadLootboxTime();
    }
    Report(state, before);
    if (m.parts.slots->GetLootboxSlot(2)->ActualState()->StateIndex() != Tolvern::kTimerActiveState)
        state.SkipWithError("slot 2 not restored running");
}
BENCHMARK(BM_RestoreThreeSlots);

// The reference: the three record saves a restore makes, alone.
void BM_SaveThreeSlotRecords(benchmark::State& state) {
    Menu m(true);
    m.RunningRecords();
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) Tolvern::Saves::LootboxTimeLoader::SaveLootbox(i);
}
BENCHMARK(BM_SaveThreeSlotRecords);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN();
