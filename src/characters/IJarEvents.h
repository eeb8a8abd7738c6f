#pragma once
#include "engine/events/Event.h"

namespace Tolvern {

// The events of a fill level (health, tower paint, turret fill). Subscribers add and remove
// through the returned event.
class IJarEvents {
public:
    virtual ~IJarEvents() = default;
    virtual engine::Event<>& OnFilledUp() = 0;
    virtual engine::Event<float>& OnChanged() = 0;  // by amount
    virtual engine::Event<>& OnDrainedDown() = 0;
};

}  // namespace Tolvern
