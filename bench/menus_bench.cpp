// The main menu with every widget of its settings, mode choice, decoration and currency flights
// live, on the shipped main scene:
//  - BM_MenuFrameAllLive: one frame of the menu with the settings window open and a switch knob
//    sliding, the mode buttons popping in, the spinner, the pulse and the sparkles running, and
//    a flight of 20 icons always in the air (a new one starts as one lands); counters: heap
//    allocations per frame once warm.
//  - Reference BM_MenuFrameIdle: the same menu frame with none of them started (the spinner,
//    pulse and sparkles run in both: they never stop).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "MainSceneBench.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Sprite.h"
#include "ui/SettingsField.h"
#include "ui/fly/CurrencyFly.h"
#include "ui/menus/ModeButtonAnimator.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/SliderClick.h"
#include "ui/motion/MotionWidgets.h"

namespace {

struct LiveMenu {
    Tolvern::SettingsField* settings = nullptr;
    Tolvern::SliderClick* music = nullptr;
    Tolvern::ParticlePool* pool = nullptr;
    Tolvern::BezierFly* fly = nullptr;
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;
    engine::Sprite coin{"coin"};
    int frame = 0;

    bool Find() {
        settings = engine::FindObjectOfType<Tolvern::SettingsField>(true);
        pool = engine::FindObjectOfType<Tolvern::ParticlePool>(true);
        from = engine::GameObject::Find("MainMenu/Canvas/SettingsButton");
        to = engine::GameObject::Find("MainMenu/MoneyPanel/Coins");
        return settings && pool && from && to;
    }
    void Start() {
        settings->OpenSettings();
        music = settings->_settingsMenu->_musicSlider;
        for (auto* pop : engine::FindObjectsOfType<Tolvern::ModeButtonAnimator>(true)) {
            pop->SetEnabled(false);
            pop->SetEnabled(true);
        }
    }
    // Keeps a switch sliding (its knob posed as the animation runner poses it: a tap would also
    // write the settings record, which is a save, not a frame) and a flight in the air.
    void Keep() {
        ++frame;
        if (Tolvern::ButtonSliderAnimation* slide = music->Animation()) {
            const int step = frame % 14;  // a slide lasts 1/9 s: about 7 frames each way
            slide->SetIsForwardMove(step < 7);
            slide->Evaluate(static_cast<float>(step % 7) / 7.0f);
        }
        if (!fly || !fly->IsRunning()) {
            fly = pool->GetFromPool();
            Tolvern::ParticlePool* p = pool;
            fly->StartAnimation(from, to, &coin, [p](engine::GameObject* go) { p->SetToPool(go); });
        }
    }
};

void ToMenu(benchmark::State& state, LiveMenu& menu) {
    bench::StartToMenu(bench::FreshFolder("menus"));
    if (!menu.Find()) state.SkipWithError("the menu's widgets are not there");
}

void BM_MenuFrameIdle(benchmark::State& state) {
    LiveMenu menu;
    ToMenu(state, menu);
    for (int i = 0; i < 600; ++i) engine::FrameLoop::Step(bench::kMainSceneDt);
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine::FrameLoop::Step(bench::kMainSceneDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    engine::Engine::Reset();
}
BENCHMARK(BM_MenuFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameAllLive(benchmark::State& state) {
    LiveMenu menu;
    ToMenu(state, menu);
    menu.Start();
    // Warm: every flight of the ring used, the switch slid both ways.
    for (int i = 0; i < 600; ++i) {
        menu.Keep();
        engine::FrameLoop::Step(bench::kMainSceneDt);
    }
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        menu.Keep();
        engine::FrameLoop::Step(bench::kMainSceneDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames ? frames : 1);
    engine::Engine::Reset();
}
BENCHMARK(BM_MenuFrameAllLive)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
