#include "scenes/Startup.h"

#include "engine/scene/SceneManager.h"
#include "scenes/ExecutionOrders.h"

namespace Tolvern::Scenes {

void RegisterGame() {
    RegisterExecutionOrders();
    // The start-up scene is still empty: the loader and the main scene are built on top of it.
    engine::SceneManager::RegisterScene(kStartupScene, [](engine::Scene) {});
}

}  // namespace Tolvern::Scenes
