#pragma once

namespace Tolvern::Scenes {

// Name of the scene the headless game loads first: the loader.
inline constexpr const char* kStartupScene = "Loader";

// Registers the game's execution orders, scene and template builders and addresses with the
// engine. Called once, after engine start-up and before the first scene loads.
void RegisterGame();

}  // namespace Tolvern::Scenes
