#include "scenes/Startup.h"

#include "scenes/ExecutionOrders.h"
#include "scenes/StartupScenes.h"

namespace Tolvern::Scenes {

void RegisterGame() {
    RegisterExecutionOrders();
    RegisterStartupScenes();
}

}  // namespace Tolvern::Scenes
