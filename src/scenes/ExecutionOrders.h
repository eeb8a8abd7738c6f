#pragma once

namespace Tolvern::Scenes {

// Hands the engine the execution order of every component type that declares one. Called
// once at start-up, before any scene is built.
void RegisterExecutionOrders();

}  // namespace Tolvern::Scenes
