#pragma once
#include "engine/events/SceneEvent.h"

namespace Tolvern {

// Scene-bound event carrying a float (the level timer's seconds left).
using EngineEventFloat = engine::SceneEvent<float>;

}  // namespace Tolvern
