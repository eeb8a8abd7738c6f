#pragma once
#include <map>
#include <vector>

#include "core/Team.h"
#include "engine/collections/List.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace Tolvern {

class CharactersController;
class ICharacter;
class ITower;
class Character;
class Tower;
class TowerTeleportPoint;

// Helps the player push an enemy tower: while the player stands near one, the player's bot
// teammates go for it and those off screen are put next to it. The push ends 5 s after the
// player left, when the player respawns, or when that tower's team goes.
class TowerHelper : public engine::Behaviour {
public:
    static constexpr float kPushTimeout = 5;
    // A respawned teammate joins the push only while the player is this close to the tower.
    static constexpr float kRespawnJoinDistance = 20;
    using TeleportMap = std::map<::Tolvern::Team, std::vector<TowerTeleportPoint*>>;

    // --- scene values
    CharactersController* _charactersController = nullptr;
    // The local player (any character serves; the scene gives the player). Weak: the player's
    // object can be destroyed while the help runs.
    engine::Handle<Character> _player;
    float _helpDistance = 15;

    // The lists live in the level: `owner` is the object that holds them (none: the caller keeps
    // them alive). Once the owner is gone the help reads neither.
    void SetTowers(engine::List<Tower*>* towers, engine::Object* owner = nullptr) {
        _currentTowers = towers;
        _towersOwner = owner;
    }
    void SetTeleportPoints(const TeleportMap* points, engine::Object* owner = nullptr) {
        _currentTeleportPoints = points;
        _teleportPointsOwner = owner;
    }
    void SetPlayerTeam(::Tolvern::Team team) { _playerTeam = team; }

    // The starter's start step: the tower list, the player's team, the teleport areas, and the
    // respawns of the bots listed now (before the roster is built that is none).
    void SignBotsForHelp();
    void EnableTowerHelper();
    void Clear();
    void OnHideLevel();
    void DisableTowerHalper();
    void OnPlayerRespawn(ICharacter* player);
    void TryRemoveCurrentPushTower(ITower* tower);
    void OnBotRespawn(ICharacter* character);

    ITower* CurrentPushTower() const;
    bool IsEnabled() const { return _isEnabled; }

    void Update() override;

private:
    void OnPlayerNearEnemyTower(::Tolvern::Team team);
    Tower* GetTowerOfTeam(::Tolvern::Team team);
    engine::List<Tower*>* Towers() const;
    const TeleportMap* TeleportPoints() const;
    void TeleportTeammatesToTower(::Tolvern::Team team);
    TowerTeleportPoint* GetTeleportPoint(::Tolvern::Team team);
    void ResetPushTower();

    engine::List<Tower*>* _currentTowers = nullptr;
    engine::Handle<engine::Object> _towersOwner;
    const TeleportMap* _currentTeleportPoints = nullptr;
    engine::Handle<engine::Object> _teleportPointsOwner;
    ::Tolvern::Team _playerTeam = ::Tolvern::Team::Team1;
    engine::Handle<Tower> _currentPushTower;
    float _lastPushTime = 0;
    int _towerCount = 0;
    bool _isEnabled = false;
};

}  // namespace Tolvern
