#pragma once
// Start-up for benchmarks that play a mode from the real main scene: a fresh data folder, the
// game registered once per benchmark process (with the weapon content every game start makes,
// as the headless game does), the loader run to the main menu and the player's gun choice made
// as the headless game makes it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/GameState.h"
#include "engine/log/Debug.h"
#include "engine/net/Reachability.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/time/FrameLoop.h"
#include "scenes/Startup.h"
#include "scenes/StartupScenes.h"
#include "scenes/SoundBank.h"
#include "scenes/WeaponContent.h"
#include "weapons/WeaponManager.h"

namespace bench {

inline constexpr double kMainSceneDt = 1.0 / 60;

inline std::filesystem::path FreshFolder(const char* name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tolvern_bench_" + std::string(name) + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline void StartToMenu(const std::filesystem::path& dir) {
    static bool registered = false;  // once per benchmark process
    setenv("TOLVERN_DATA_DIR", dir.c_str(), 1);
    engine::Engine::Initialize();
    engine::Debug::SetConsoleOutput(false);
    if (!registered) {
        Tolvern::Scenes::RegisterGame();
        Tolvern::Scenes::WeaponContent::RegisterContent();
        Tolvern::Scenes::SoundBank::RegisterContent();
        registered = true;
    }
    engine::Engine::Reset();
    engine::GameState::Start();
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::SceneManager::LoadScene(Tolvern::Scenes::kLoaderScene);
    for (int i = 0; i < 200; ++i) engine::FrameLoop::Step(kMainSceneDt);
    if (auto* content = Tolvern::Scenes::WeaponContent::Current())
        Tolvern::WeaponManager::Init(content->Guns(), nullptr);
}

}  // namespace bench
