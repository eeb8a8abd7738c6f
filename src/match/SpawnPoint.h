#pragma once
#include <utility>

#include "core/Team.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

// A placement point of a level, owned by a team.
class SpawnPoint : public engine::Behaviour {
public:
    ::Tolvern::Team Team() const { return _team; }
    void SetTeam(::Tolvern::Team team) { _team = team; }
    // World pose of the point.
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;
    engine::Vector3 Right() const;
    std::pair<engine::Vector3, engine::Quaternion> Transform() const { return {Position(), Rotation()}; }

    ::Tolvern::Team _team = ::Tolvern::Team::Team1;
};

}  // namespace Tolvern
