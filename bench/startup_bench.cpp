// Start-up to the main menu and the idle menu:
//  - BM_ProcessToMenu/0 and /1: the headless app (fixed dt) from process start until it has
//    passed the main menu's start line, on an empty data folder (0) and on one holding every
//    record (1); reference BM_ProcessBare: the same binary started with --help.
//  - BM_InProcessChain: loader scene to the main menu's start line, in process; reference: the
//    game time the chain's scaled waits take (about 1.5 s), as a multiple of real time.
//  - BM_IdleMenuFrame: one frame of the main menu once up; reference BM_EmptyFrame: a frame with
//    no scene.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/MainMenuController.h"
#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/net/Reachability.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "saves/PlayerStatsData.h"
#include "saves/Save.h"
#include "saves/SettingsData.h"
#include "scenes/Startup.h"
#include "scenes/StartupScenes.h"

namespace {

namespace fs = std::filesystem;

fs::path AppPath() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "tolvern";
}

// Runs the app to completion with its output dropped; the exit code.
int RunApp(const std::string& dataDir, const char* arg1, const char* arg2) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("TOLVERN_DATA_DIR", dataDir.c_str(), 1);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        std::string app = AppPath().string();
        execl(app.c_str(), app.c_str(), arg1, arg2, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path FreshFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("tolvern_bench_" + std::string(name) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void StartEngine() {
    static bool registered = false;  // once per benchmark process
    engine::Engine::Initialize();
    engine::Debug::SetConsoleOutput(false);
    if (!registered) {
        Tolvern::Scenes::RegisterGame();
        registered = true;
    }
    engine::Engine::Reset();
    engine::GameState::Start();
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
}

// Every record the main scene loads, written through the saves themselves.
void SaveEveryRecord(const fs::path& dir) {
    setenv("TOLVERN_DATA_DIR", dir.c_str(), 1);
    StartEngine();
    using Tolvern::Saves::Save;
    Save::Settings.Save(Tolvern::Saves::SettingsData("jp", "Bench", 0.5f, false));
    Tolvern::Saves::PlayerStatsData stats;
    stats.Level = 12;
    stats.LevelCount = 40;
    stats.Wins = 20;
    stats.IsTutorialDone = true;
    stats.WinRank = 9;
    Save::Stats.Save(stats);
    Save::Shop::Money.Save(1200);
    Save::Shop::Gems.Save(35);
    Save::Shop::Purchases.Save({1, 2, 3});
    Save::LootTime.Save(Save::LootboxTime::InitDefaultLootTime());
    Save::_BattlePass::SaveBatllePassCups(140);
    engine::Engine::Reset();
}

// The menu is up once its controller has started (its start line has been written).
bool MenuStarted() {
    auto* menu = engine::FindObjectOfType<Tolvern::MainMenuController>();
    return menu && engine::Time::frameCount() > 0 && menu->isInit &&
           engine::SceneManager::GetActiveScene().name() == Tolvern::Scenes::kMainScene;
}

void BM_ProcessBare(benchmark::State& state) {
    fs::path dir = FreshFolder("bare");
    for (auto _ : state) RunApp(dir.string(), "--help", nullptr);
    fs::remove_all(dir);
}
BENCHMARK(BM_ProcessBare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessToMenu(benchmark::State& state) {
    // 1.7 s of game time: the menu starts at about 1.6 s.
    const bool saved = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path dir = FreshFolder(saved ? "saved" : "empty");
        if (saved) SaveEveryRecord(dir);
        state.ResumeTiming();
        int code = RunApp(dir.string(), "--seconds", "1.7");
        state.PauseTiming();
        if (code != 0) state.SkipWithError("the app did not reach the menu");
        fs::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessToMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InProcessChain(benchmark::State& state) {
    fs::path dir = FreshFolder("chain");
    setenv("TOLVERN_DATA_DIR", dir.c_str(), 1);
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        StartEngine();
        state.ResumeTiming();
        engine::SceneManager::LoadScene(Tolvern::Scenes::kLoaderScene);
        int frames = 0;
        while (!MenuStarted() && frames < 2000) {
            engine::FrameLoop::Step(1.0 / 60);
            ++frames;
        }
        engine::FrameLoop::Step(1.0 / 60);  // the menu's Start
        state.PauseTiming();
        gameSeconds = engine::Time::unscaledTimeAsDouble();
        if (!MenuStarted()) state.SkipWithError("the chain did not reach the menu");
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds;
    // Real-time factor: game seconds covered per wall second.
    state.counters["x_real_time"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
    fs::remove_all(dir);
}
BENCHMARK(BM_InProcessChain)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame(benchmark::State& state) {
    StartEngine();
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
    engine::Engine::Reset();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleMenuFrame(benchmark::State& state) {
    fs::path dir = FreshFolder("idle");
    setenv("TOLVERN_DATA_DIR", dir.c_str(), 1);
    StartEngine();
    engine::SceneManager::LoadScene(Tolvern::Scenes::kLoaderScene);
    for (int i = 0; i < 200; ++i) engine::FrameLoop::Step(1.0 / 60);
    if (!MenuStarted()) state.SkipWithError("the menu is not up");
    for (auto _ : state) engine::FrameLoop::Step(1.0 / 60);
    engine::Engine::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
