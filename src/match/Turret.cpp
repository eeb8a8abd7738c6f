#include "match/Turret.h"

#include "characters/IHealth.h"
#include "engine/scene/Transform.h"

namespace Tolvern {

bool Turret::CanBeTargetForTeam(::Tolvern::Team team) {
    const float fill = _turretFill ? _turretFill->Current01() : 0.0f;
    return fill < 0.8f || team != _teamOwner;
}

engine::Vector3 Turret::GetTargetPosition() {
    return transform()->position();
}

}  // namespace Tolvern
