#pragma once
#include "match/SpawnPoint.h"

namespace Tolvern {

// A turret place; the turret spawner copies both values into the turret's target detector.
class TurretPoint : public SpawnPoint {
public:
    float ActivateDistance() const { return _activateDistance; }
    float DetectDot() const { return _detectDot; }

    float _activateDistance = 20;
    float _detectDot = -1;
};

}  // namespace Tolvern
