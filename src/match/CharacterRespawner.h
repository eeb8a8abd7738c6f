#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class SpawnPoint;

// Brings dead bots back at their team's spawn point.
class CharacterRespawner : public engine::Behaviour {
public:
    // Sideways offset of slot `index` of a team at its point: right x 2.1 x {0, 1, -1, 2, -2}.
    // Slots beyond 4 have no offset (IndexOutOfRangeException).
    static engine::Vector3 RandomizeSpawnOffset(const SpawnPoint& spawnPoint, int index);

    static constexpr int _spawnOffset[5] = {0, 1, -1, 2, -2};
};

}  // namespace Tolvern
