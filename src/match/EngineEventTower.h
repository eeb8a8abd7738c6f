#pragma once
#include "engine/events/SceneEvent.h"

namespace Tolvern {

class Tower;

// Scene-bound event carrying a tower.
using EngineEventTower = engine::SceneEvent<Tower*>;

}  // namespace Tolvern
