#pragma once
// The main of every benchmark program that runs game code: the game is registered and started
// once, as the headless game does (its data lookup, registries and palette), and every
// Engine::Reset starts it again with fresh game-wide state.
#include <benchmark/benchmark.h>

#include "engine/core/GameState.h"
#include "engine/time/Engine.h"
#include "scenes/Startup.h"

inline int RunGameBenchmarks(int argc, char** argv) {
    engine::Engine::Initialize();
    Tolvern::Scenes::RegisterGame();
    engine::GameState::Start();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#define TOLVERN_GAME_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return RunGameBenchmarks(argc, argv); }
