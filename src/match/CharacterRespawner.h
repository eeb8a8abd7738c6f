#pragma once
#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace Tolvern {

class ICharacter;
class PlayerPoint;
class SpawnPoint;

// Brings dead bots back at their team's spawn point.
class CharacterRespawner : public engine::Behaviour {
public:
    engine::SceneEvent<ICharacter*> _onCharacterRespawn;

    // A dead bot leaves the field and comes back after its respawn time, unless it or the player
    // left the match meanwhile. Other characters are not the respawner's.
    void RespawnBot(ICharacter* victim);
    // Puts the character at its team's spawn point and makes it alive again; nothing while the
    // player is out of the match.
    void RespawnCharacter(ICharacter* character);
    // The first spawn point of the current level for `team`; throws "Cant Find Spawn Point: ".
    PlayerPoint* GetSpawnPoint(::Tolvern::Team team);
    // 3 s far from the team's point (or for the player's team with faster respawn), else 10 s.
    float GetRespawnTime(ICharacter* character);

    // Sideways offset of slot `index` of a team at its point: right x 2.1 x {0, 1, -1, 2, -2}.
    // Slots beyond 4 have no offset (IndexOutOfRangeException).
    static engine::Vector3 RandomizeSpawnOffset(const SpawnPoint& spawnPoint, int index);

    static constexpr int _spawnOffset[5] = {0, 1, -1, 2, -2};
    static constexpr float kFarDistance = 25;
    static constexpr float kFastRespawn = 3;
    static constexpr float kSlowRespawn = 10;

private:
    engine::Task<> RespawnBotAsync(ICharacter* victim);
};

}  // namespace Tolvern
