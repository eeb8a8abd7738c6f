#pragma once
#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// An area near a team's tower where the push help puts a character back.
class TowerTeleportPoint : public engine::Behaviour {
public:
    engine::Vector3 Position() const;
    float Radius() const { return _radius; }
    ::Tolvern::Team Team() const { return _team; }
    // A point of the square of side Radius around the area (x drawn first, then z).
    engine::Vector3 GetRandomPositionInRadius() const;

    float _radius = 0;
    ::Tolvern::Team _team = ::Tolvern::Team::Team1;
};

}  // namespace Tolvern
