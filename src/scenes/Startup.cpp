#include "scenes/Startup.h"

#include "core/Game.h"
#include "scenes/ExecutionOrders.h"
#include "scenes/StartupScenes.h"

namespace Tolvern::Scenes {

void RegisterGame() {
    RegisterExecutionOrders();
    Game::Register();
    RegisterStartupScenes();
}

}  // namespace Tolvern::Scenes
