#pragma once
// A blot of paint where a character dies: one big circle at the death point and two rings of
// smaller circles around it, each circle painted into every paintable its sphere touches (at
// most four per circle). The character's death and team scene events drive it.
#include <array>

#include "core/Team.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "weapons/WeaponProps.h"

namespace engine {
class Collider;
}

namespace Tolvern {

class CharacterDeathPaint : public engine::Behaviour {
public:
    // --- scene values
    Weapon::WeaponProps _stats;  // grow settings, delay and hardness of the blot
    int _paintLayers = 0;
    float _radius = 7;
    int _midleCount = 5;
    int _smallCount = 5;

    ::Tolvern::Team Team() const { return _team; }
    void Team(::Tolvern::Team team) { _team = team; }

    void CharacterKilled(engine::Vector3 position);

private:
    engine::Vector3 RandomOffset() const;
    void PaintCircle(engine::Vector3 centre, float radius);

    ::Tolvern::Team _team = ::Tolvern::Team::Team1;
    // The overlap buffer; the query never allocates.
    std::array<engine::Collider*, 4> _colliders{};
};

}  // namespace Tolvern
