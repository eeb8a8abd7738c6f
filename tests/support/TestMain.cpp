// The test binary's entry point: the game is registered and started once, as the headless game
// does, so every test sees the registries that exist from the game's start. Engine::Reset
// (each EngineTest's set-up and tear-down) clears the game-wide state and starts it again.
#include <gtest/gtest.h>

#include "engine/core/GameState.h"
#include "engine/time/Engine.h"
#include "scenes/Startup.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Engine::Initialize();
    Tolvern::Scenes::RegisterGame();
    engine::GameState::Start();
    return RUN_ALL_TESTS();
}
