// The test binary's entry point: the game is registered and started once, as the headless game
// does, so every test sees the registries that exist from the game's start. Engine::Reset
// (each EngineTest's set-up and tear-down) clears the game-wide state and starts it again.
// The data folder is a temporary one of this process from the start, whatever the environment
// says, so that a test without its own folder can never read or write a real player's saves.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/core/GameState.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Engine.h"
#include "scenes/Startup.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char pattern[] = "/tmp/tolvern-tests-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const std::filesystem::path data = std::filesystem::path(made) / "data";
    setenv("TOLVERN_DATA_DIR", data.c_str(), 1);
    engine::Engine::Initialize();
    Tolvern::Scenes::RegisterGame();
    engine::GameState::Start();
    const int result = RUN_ALL_TESTS();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
    engine::HttpClient::EndProcessIfLeftBehind(result);
    return result;
}
