#pragma once

namespace Tolvern::Scenes {

// Name of the scene the headless game loads first.
inline constexpr const char* kStartupScene = "Startup";

// Registers the game's execution orders and scene builders with the engine. Called once,
// after engine start-up and before the first scene loads.
void RegisterGame();

}  // namespace Tolvern::Scenes
