#pragma once
#include <map>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/Pools/IObjPool.h"
#include "core/Team.h"
#include "engine/events/Event.h"
#include "engine/events/SceneEvent.h"

namespace engine {
class Sprite;
}

namespace Tolvern {

class CharcterStatsManager;
class ICharacter;
class ITower;
class Level;
class PlayerPoint;
class PlayerWinRank;

// The match roster: for every team with a spawn point a fixed number of slots, the player in
// slot 0 of the player's team and pooled bots everywhere else; enables the registered characters
// when play begins and takes characters out of the match, telling the registries and the scene.
class CharactersController : public MonoSingleton<CharactersController> {
public:
    // --- scene values
    CharcterStatsManager* _characterStatsManager = nullptr;
    PlayerWinRank* _winRank = nullptr;
    // Found among the children when the controller is created, unless the scene set one.
    Common::IObjPool<ICharacter*>* _botPool = nullptr;

    engine::SceneEvent<::Tolvern::Team> _onTeamRemoved;
    engine::SceneEvent<ICharacter*> _onCharacterRemoved;

    // Raised for every character the roster creates, before it is registered.
    engine::Event<ICharacter*> OnCharacterCreated;
    engine::Event<ICharacter*> OnCharacterEnabled;
    // Raised before _onCharacterRemoved.
    engine::Event<ICharacter*> OnCharacterRemoved;

    // One array per team with a spawn point, indexed by the character's slot in its team.
    std::map<::Tolvern::Team, std::vector<ICharacter*>> CurrentCharacters;
    // The player's team's array (the player in slot 0).
    std::vector<ICharacter*> PlayerTeammates;

    // Builds the roster of the current level for the current player team.
    void AddCharacters();
    void CreateCharacters(::Tolvern::Team playerTeam, Level* level);
    ICharacter* SpawnCharacter(PlayerPoint* point, const engine::Sprite* flag, int idInTeam);
    void SetupPlayer(PlayerPoint* point);
    const std::vector<ICharacter*>& GetPlayerTeam() const { return PlayerTeammates; }
    void InitPoints();

    // Every registered character, in registry order.
    void ActivateCharacters();
    // Disables and hides the character and drops it from the registry.
    void RemoveCharacter(ICharacter* character);
    void DestroyCharacters();
    void DestroyTeamCharactersExclude(::Tolvern::Team excludeTeam);
    // Removes the team's characters and the team itself from the roster.
    void DestroyTeamCharacters(::Tolvern::Team removeTeam);
    void DestroyCharactersOfTower(ITower* tower);

protected:
    void Awake() override;

private:
    ::Tolvern::Team _playerTeam = ::Tolvern::Team::Team1;
    std::vector<PlayerPoint*> _points;
};

}  // namespace Tolvern
