#pragma once
#include "characters/ITargetable.h"

namespace Tolvern {

class ICauseOfDeath {
public:
    virtual ~ICauseOfDeath() = default;
    // What dealt the last damage (read by the kill feed and the score); may be null.
    virtual ITargetable* Killer() = 0;
};

}  // namespace Tolvern
