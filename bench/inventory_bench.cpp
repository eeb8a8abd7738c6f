// The inventory screen as the main scene builds it: opening it from the menu's button with every
// skin slot sorted into its rarity group and every weapon card laid out (beside closing it), and
// a menu frame with the screen open while its list scrolls under a drag and the menu character
// turns under another (beside the idle menu frame with the screen closed).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "MainSceneBench.h"
#include "economy/ShopController.h"
#include "economy/inventory/CardGrid.h"
#include "economy/inventory/InventoryMotion.h"
#include "economy/inventory/ShopSlot.h"
#include "economy/inventory/ShopTabs.h"
#include "economy/inventory/SlotFields.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

struct InventoryMenu {
    InventoryMenu() {
        bench::StartToMenu(bench::FreshFolder("inventory"));
        Debug::logEnabled = false;
        shop = FindObjectOfType<Tolvern::ShopController>(true);
        tabs = FindObjectOfType<Tolvern::ShopTabs>(true);
        fields = FindObjectOfType<Tolvern::SlotFields>(true);
        turnArea = FindObjectOfType<Tolvern::CharacterRotationField>(true);
        if (GameObject* button = GameObject::Find("MainMenu/Canvas/InventoryButton"))
            open = button->GetComponent<Button>();
        if (GameObject* button = GameObject::Find("MainMenu/ShopCanvas/CloseButton")) close = button->GetComponent<Button>();
        slots = static_cast<int>(FindObjectsOfType<Tolvern::ShopSlot>(true).size());
        if (shop && shop->GetCardGrid()) cards = static_cast<int>(shop->GetCardGrid()->Cards().size());
    }
    ~InventoryMenu() { Debug::logEnabled = true; }
    bool Ready() const { return shop && tabs && fields && turnArea && open; }
    // The close button is on the screen's canvas, found once the screen has been built.
    Button* CloseButton() {
        if (!close)
            if (GameObject* b = GameObject::Find("MainMenu/ShopCanvas/CloseButton")) close = b->GetComponent<Button>();
        return close;
    }
    Tolvern::ShopController* shop = nullptr;
    Tolvern::ShopTabs* tabs = nullptr;
    Tolvern::SlotFields* fields = nullptr;
    Tolvern::CharacterRotationField* turnArea = nullptr;
    Button* open = nullptr;
    Button* close = nullptr;
    int slots = 0, cards = 0;
};

void BM_OpenInventory(benchmark::State& state) {
    InventoryMenu menu;
    if (!menu.Ready()) {
        state.SkipWithError("no inventory screen");
        return;
    }
    for (auto _ : state) {
        menu.open->Press();
        state.PauseTiming();
        menu.CloseButton()->Press();
        state.ResumeTiming();
    }
    state.counters["skin_slots"] = menu.slots;
    state.counters["gun_cards"] = menu.cards;
}
BENCHMARK(BM_OpenInventory)->Unit(benchmark::kMicrosecond);

void BM_CloseInventoryReference(benchmark::State& state) {
    InventoryMenu menu;
    if (!menu.Ready()) {
        state.SkipWithError("no inventory screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        menu.open->Press();
        state.ResumeTiming();
        menu.CloseButton()->Press();
    }
}
BENCHMARK(BM_CloseInventoryReference)->Unit(benchmark::kMicrosecond);

// The screen open on the head list: each frame the list is dragged by 6 units (up for 40 frames,
// then down) and the character by 9 pixels, as a finger on each would.
void BM_InventoryFrameScrollingAndTurning(benchmark::State& state) {
    InventoryMenu menu;
    if (!menu.Ready()) {
        state.SkipWithError("no inventory screen");
        return;
    }
    menu.open->Press();
    menu.tabs->SelectTab(menu.tabs->_headTab);
    ScrollRect* scroll = menu.fields->_scrollRect;
    PointerEventData finger;
    menu.turnArea->OnPointerDown(finger);
    finger.delta = {9, 0};
    int frame = 0;
    auto step = [&] {
        const float dir = (frame++ / 40) % 2 == 0 ? 6.0f : -6.0f;
        scroll->DragBy({0, dir});
        menu.turnArea->OnDrag(finger);
        FrameLoop::Step(bench::kMainSceneDt);
    };
    for (int i = 0; i < 120; ++i) step();  // warm: the slide-in and the camera glide done
    const long long before = bench::allocations.load();
    for (auto _ : state) step();
    Report(state, before);
}
BENCHMARK(BM_InventoryFrameScrollingAndTurning)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameInventoryClosedReference(benchmark::State& state) {
    InventoryMenu menu;
    for (int i = 0; i < 120; ++i) FrameLoop::Step(bench::kMainSceneDt);
    const long long before = bench::allocations.load();
    for (auto _ : state) FrameLoop::Step(bench::kMainSceneDt);
    Report(state, before);
}
BENCHMARK(BM_MenuFrameInventoryClosedReference)->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN();
