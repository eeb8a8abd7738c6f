#pragma once
#include "engine/events/SceneEvent.h"

namespace Tolvern {

class Turret;

// Scene-bound event carrying a turret.
using EngineEventTurret = engine::SceneEvent<Turret*>;

}  // namespace Tolvern
