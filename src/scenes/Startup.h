#pragma once

namespace Tolvern::Scenes {

// Name of the scene the headless game loads first: the loader.
inline constexpr const char* kStartupScene = "Loader";

// Registers the game's execution orders, start-up, game-wide state, scene and template
// builders with the engine. Called once, after engine start-up; then engine::GameState::Start()
// starts the game, before the first scene loads.
void RegisterGame();

}  // namespace Tolvern::Scenes
