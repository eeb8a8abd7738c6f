#pragma once
#include "engine/core/GameState.h"

namespace Tolvern {

// The level flow's shared events that outlive every level. The level controller raises them;
// registries and match code subscribe once.
class LevelEvents {
public:
    // The level scene is loaded and initialised.
    static inline engine::StaticEvent<> OnLevelLoaded;

    // After the level scene's unload has completed: the component cache is emptied, then (after
    // the level flow's "Level Unloaded" line) the target registries.
    static void ClearCacheAfterUnload();
    static void ClearTargetsAfterUnload();
};

}  // namespace Tolvern
