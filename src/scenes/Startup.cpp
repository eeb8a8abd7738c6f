#include "scenes/Startup.h"

#include "core/Game.h"
#include "engine/scene/SceneManager.h"
#include "scenes/ExecutionOrders.h"
#include "scenes/WeaponContent.h"

namespace Tolvern::Scenes {

void RegisterGame() {
    RegisterExecutionOrders();
    Game::Register();
    WeaponContent::RegisterStatics();
    // The start-up scene is still empty: the loader and the main scene are built on top of it.
    engine::SceneManager::RegisterScene(kStartupScene, [](engine::Scene) {});
}

}  // namespace Tolvern::Scenes
