#pragma once
#include "engine/core/GameState.h"

namespace Tolvern {

class ITargetable;

// A royal-battle power token waiting on the floor for a collector. The token's behaviour comes
// with the power tokens; the two shared events are here so the registries can follow them.
class RBBoxToken {
public:
    // A token started waiting for a collector / was collected or went away.
    static inline engine::StaticEvent<ITargetable*> OnTokenAdded;
    static inline engine::StaticEvent<ITargetable*> OnTokenRemoved;
};

}  // namespace Tolvern
