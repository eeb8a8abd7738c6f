/*
 * Forwards two independent clean-ups to shared objects, one to the component cache, the other to
 * the target registries.
 */
#include "match/LevelEvents.h"

#include "core/Game.h"
#include "match/IComponentsCache.h"
#include "match/Targets.h"

namespace Tolvern {

void LevelEvents::ClearCacheAfterUnload() {
    Game::Cache().ClearAll();
}

void LevelEvents::ClearTargetsAfterUnload() {
    Targets::_().ClearAllTargets();
}

}  // namespace Tolvern
