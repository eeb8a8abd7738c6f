// The main shop as the main scene builds it from data/economy/shop.json: opening it with every
// card laid out and priced (beside closing it), the payment check of every card (beside a bare
// wallet check), and a menu frame with the shop open while it glides to the gem cards with their
// shine running (beside the idle menu frame with the shop closed).
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocCounter.h"
#include "GameBenchMain.h"
#include "MainSceneBench.h"
#include "economy/shop/BuySystem.h"
#include "economy/shop/MainShop.h"
#include "economy/shop/ShopEffects.h"
#include "economy/wallets/CurrencyContainer.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/time/FrameLoop.h"

namespace {

using namespace engine;

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

struct ShopMenu {
    ShopMenu() {
        bench::StartToMenu(bench::FreshFolder("shop"));
        Debug::logEnabled = false;
        shop = FindObjectOfType<Tolvern::MainShop>(true);
        for (auto* card : FindObjectsOfType<Tolvern::BuyComponent>(true)) cards.push_back(card);
        Tolvern::WalletGems::Instance->SetMoneyAmount(500);
    }
    ~ShopMenu() { Debug::logEnabled = true; }
    Tolvern::MainShop* shop = nullptr;
    std::vector<Tolvern::BuyComponent*> cards;
};

void BM_OpenShop(benchmark::State& state) {
    ShopMenu menu;
    if (!menu.shop) {
        state.SkipWithError("no main shop");
        return;
    }
    for (auto _ : state) {
        menu.shop->OnPanelOpen();
        state.PauseTiming();
        menu.shop->OnPanelClose();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(menu.cards.size());
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMicrosecond);

void BM_CloseShopReference(benchmark::State& state) {
    ShopMenu menu;
    for (auto _ : state) {
        state.PauseTiming();
        menu.shop->OnPanelOpen();
        state.ResumeTiming();
        menu.shop->OnPanelClose();
    }
}
BENCHMARK(BM_CloseShopReference)->Unit(benchmark::kMicrosecond);

// Per iteration: every card's check once; the per-card figure is the time over "cards".
void BM_IsCanBuyEveryCard(benchmark::State& state) {
    ShopMenu menu;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        int yes = 0;
        for (auto* card : menu.cards) yes += card->IsCanBuy() ? 1 : 0;
        benchmark::DoNotOptimize(yes);
    }
    Report(state, before);
    state.counters["per_card_ns"] = benchmark::Counter(static_cast<double>(menu.cards.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_IsCanBuyEveryCard);

void BM_WalletCheckReference(benchmark::State& state) {
    ShopMenu menu;
    for (auto _ : state) {
        int yes = 0;
        for (size_t i = 0; i < menu.cards.size(); ++i) yes += Tolvern::WalletGems::Instance->HasEnoughMoney(140) ? 1 : 0;
        benchmark::DoNotOptimize(yes);
    }
}
BENCHMARK(BM_WalletCheckReference);

// The shop open, gliding to the gem cards again whenever a glide ends, their shines running.
void BM_ShopFrameGliding(benchmark::State& state) {
    ShopMenu menu;
    menu.shop->OnPanelOpen();
    auto* focus = menu.shop->_scrollRectFocus;
    for (int i = 0; i < 120; ++i) FrameLoop::Step(bench::kMainSceneDt);  // warm: slide-in done
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (!focus->IsMoving()) {
            focus->Unblock();
            focus->SetPaddingOnGems();
        }
        FrameLoop::Step(bench::kMainSceneDt);
    }
    Report(state, before);
}
BENCHMARK(BM_ShopFrameGliding)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameShopClosedReference(benchmark::State& state) {
    ShopMenu menu;
    for (int i = 0; i < 120; ++i) FrameLoop::Step(bench::kMainSceneDt);
    const long long before = bench::allocations.load();
    for (auto _ : state) FrameLoop::Step(bench::kMainSceneDt);
    Report(state, before);
}
BENCHMARK(BM_MenuFrameShopClosedReference)->Unit(benchmark::kMicrosecond);

}  // namespace

TOLVERN_GAME_BENCHMARK_MAIN();
