#include "match/CharacterRespawner.h"

#include <iterator>

#include "engine/core/Exceptions.h"
#include "match/SpawnPoint.h"

namespace Tolvern {

engine::Vector3 CharacterRespawner::RandomizeSpawnOffset(const SpawnPoint& spawnPoint, int index) {
    if (index < 0 || index >= static_cast<int>(std::size(_spawnOffset)))
        throw engine::IndexOutOfRangeException();
    return spawnPoint.Right() * 2.1f * static_cast<float>(_spawnOffset[index]);
}

}  // namespace Tolvern
