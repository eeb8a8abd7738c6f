#pragma once
#include "core/Team.h"
#include "engine/math/Vector3.h"

namespace Tolvern {
class ITargetable;
}

namespace Tolvern::Weapon {

// The target of the player's tap-to-shoot: the nearest fitting enemy character (inside the
// gun's height window, in sight), else the last enemy tower in range, else the nearest enemy
// turret whose aim point stands 2 to 3 above the shooter. Everything but exactly behind counts
// as in view.
class PlayerAimAssist {
public:
    PlayerAimAssist() = delete;

    static constexpr float _autoShootDot = -1;

    static ITargetable* TryGetTargetForAutoShoot(::Tolvern::Team team, engine::Vector3 hunterPosition,
                                                 engine::Vector3 hunterForward, float maxDistance, float minYOffset,
                                                 float maxYOffset);
};

}  // namespace Tolvern::Weapon
