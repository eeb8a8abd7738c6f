/*
 * Writes a log line on start, which the locator test looks for.
 */
#include "core/MainMenu.h"

#include "engine/log/Debug.h"

namespace Tolvern {

void MainMenu::Start() {
    engine::Debug::Log("MainMenu.Start");
}

}  // namespace Tolvern
