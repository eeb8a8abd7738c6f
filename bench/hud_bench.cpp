// The match presentation's frame on the shipped team brawl, as the main scene builds it: the
// HUD's territory bar easing with its clock and a countdown digit popping, the tower warning
// arrow following a tower, a health bar trailing its hits, eight kill-feed rows sliding and a
// kill combo with its skulls running. Beside it, the whole team-brawl frame of the same run
// with that presentation in it.
#include <benchmark/benchmark.h>

#include "GameBenchMain.h"
#include "AllocCounter.h"
#include "characters/Character.h"
#include "characters/IHealth.h"
#include "engine/log/Debug.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "match/GameMode.h"
#include "match/GameModeLoader.h"
#include "match/LevelTimer.h"
#include "match/Targets.h"
#include "match/TeamBrawlOffMode.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "paint/PaintManager.h"
#include "scenes/StartupScenes.h"
#include "scenes/WeaponContent.h"
#include "ui/Combo.h"
#include "ui/KillInfoField.h"
#include "ui/UIController.h"
#include "ui/WarningArrow.h"
#include "ui/hud/HealthController.h"
#include "ui/hud/KillInfo.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/SkullAppear.h"
#include "weapons/WeaponManager.h"

using namespace engine;
using namespace Tolvern;

namespace {

constexpr double kDt = 1.0 / 60;
constexpr float kDtF = 1.0f / 60;

template <class F>
void RunUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) FrameLoop::Step(kDt);
}

// The presentation of a running brawl: what the frame drives, reached as the scene placed it.
struct Presentation {
    ProgressBar* bar = nullptr;
    WarningArrow* arrow = nullptr;
    HealthController* health = nullptr;
    KillInfoField* feed = nullptr;
    Combo* combo = nullptr;
    std::array<float, 4> shares{0.4f, 0.3f, 0.2f, 0.1f};
    int frame = 0;

    void Frame() {
        // A territory count every few seconds, the clock every frame, a hit now and then.
        if (frame % 180 == 0) {
            shares = {shares[1], shares[2], shares[3], shares[0]};
            bar->SetFill(shares.data());
        }
        bar->UpdateTime(9 - (frame / 60) % 10);
        if (frame % 90 == 0) health->Hit(0.5f);
        if (frame % 15 == 0) feed->ResumeAdding();  // a fresh slide of the eight rows
        bar->Step(kDtF);
        for (CDnum* digit : bar->_countDown->_nums) digit->Step(kDtF);
        arrow->Step(kDtF);
        health->Step(kDtF);
        feed->Step(kDtF);
        for (size_t k = 0; k < feed->RowCount(); ++k) feed->Row(k)->Step(kDtF);
        combo->Step(kDtF);
        combo->_skullAppear->Step(kDtF);
        ++frame;
    }
};

// The menu, the brawl started without lobby and fly-over, the offer declined, the match made
// endless; then the presentation set going: a warning at a tower, eight rows, a combo.
Presentation StartBrawl() {
    Debug::SetConsoleOutput(false);
    Debug::logEnabled = false;
    Engine::Reset();
    SceneManager::LoadScene(Scenes::kLoaderScene);
    RunUntil([] { return GameModeLoader::Instance() != nullptr && FindObjectOfType<TeamBrawlOffMode>(true); }, 600);
    if (auto* content = Scenes::WeaponContent::Current()) WeaponManager::Init(content->Guns(), nullptr);
    auto* starter = FindObjectOfType<TeamBrawlOffMode>(true);
    starter->_showLobby = starter->_flyCam = false;
    GameModeLoader::Instance()->EnableMode(static_cast<int>(GameMode::TeamBrawl));
    auto* timer = FindObjectOfType<LevelTimer>(true);
    RunUntil([&] { return timer->IsCounting(); }, 600);
    auto* ui = FindObjectOfType<UIController>(true);
    ui->CloseTryout();
    timer->SetDuration(1e6f);
    if (TowerSpawner* towers = TowerSpawner::Current())
        for (int i = 0; i < towers->Items().Count(); ++i) towers->Items()[i]->Health()->SetMaxHealth(1'000'000'000);
    PaintManager::Instance()->SetEnabled(false);

    Presentation p;
    p.bar = ui->Bar();
    p.arrow = FindObjectOfType<WarningArrow>(true);
    if (TowerSpawner* towers = TowerSpawner::Current(); towers && towers->Items().Count() > 0)
        p.arrow->EnableWarnimg(towers->Items()[0]->transform()->position());
    auto* healthObject = GameObject::Create("HealthBar");
    p.health = healthObject->AddComponent<HealthController>();
    p.health->_fastFrame = healthObject->AddComponent<Image>();
    p.health->_slowFrame = GameObject::Create("Slow")->AddComponent<Image>();
    p.feed = FindObjectOfType<KillInfoField>(true);
    p.feed->EnableInfo();
    for (ITargetable* t : Targets::_().Characters().Items())
        if (auto* c = dynamic_cast<Character*>(t); c && p.feed->RowCount() < 8) p.feed->AddTurretKill(c);
    // Rows that stay: shown again with a life that does not run out.
    for (size_t k = 0; k < p.feed->RowCount(); ++k) {
        p.feed->Row(k)->_lifeTime = 1e9f;
        p.feed->Row(k)->Show(nullptr, dynamic_cast<Character*>(Targets::_().Characters().Items()[k]));
    }
    p.feed->PauseAdding();
    p.combo = FindObjectOfType<Combo>(true);
    p.combo->_speedToHide = 1e-6f;  // a window that stays open
    for (int i = 0; i < 3; ++i) p.combo->Kill();
    for (int i = 0; i < 600; ++i) {
        p.Frame();
        FrameLoop::Step(kDt);
    }
    return p;
}

void BM_HudPresentationFrame(benchmark::State& state) {
    Presentation p = StartBrawl();
    const long long before = bench::allocations.load();
    for (auto _ : state) p.Frame();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    state.counters["rows"] = static_cast<double>(p.feed->RowCount());
    state.counters["skulls"] = p.combo->_skullAppear->ActiveSkulls();
    Engine::Reset();
}
BENCHMARK(BM_HudPresentationFrame)->Unit(benchmark::kMicrosecond);

// The whole team-brawl frame with that presentation running in it (the reference).
void BM_TeamBrawlFrameWithHud(benchmark::State& state) {
    Presentation p = StartBrawl();
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        p.Frame();
        FrameLoop::Step(kDt);
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / state.iterations());
    state.counters["characters"] = Targets::_().Characters().Count();
    Engine::Reset();
}
BENCHMARK(BM_TeamBrawlFrameWithHud)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Scenes::WeaponContent::RegisterContent();
    return RunGameBenchmarks(argc, argv);
}
