#pragma once
#include "characters/ITargetProvider.h"

namespace Tolvern {

class ITargetable;
class Targets;

// Team brawl, deathmatch and the tutorial: enemies in sight, towers and turrets near by, the
// tower the player pushes or the own injured tower, else places drawn from the chance table.
class TeamBrawlTargetAI : public ITargetProvider {
public:
    explicit TeamBrawlTargetAI(Targets& targets) : _targets(targets) {}

    void SetPlayerTeam(Team team) override { _playerTeam = team; }
    void SetPlayerPushTeam(Team team) override { _playerPushTeam = team; }
    // Up to TargetProvider::kMaxDraws draws; then an error and a place at ownPosition.
    TargetRef GetRandomTarget(Team ownTeam, engine::Vector3 ownPosition) override;
    void EnableWinHack(bool enable) override { _canHitTower = !enable; }
    ITargetable* TryGetCharacterTargetForTurret(engine::Vector3 turretPosition, float distance, Team team,
                                                engine::Vector3 forward, float detectDot) override;
    ITargetable* TryGetTarget(engine::Vector3 hunterPosition, float hunterPerceptionDistance, float minYOffset,
                              float maxYOffset, Team team, engine::Vector3 forward) override;
    ITargetable* TryGetCharacterTargetToken(engine::Vector3, float) override { return nullptr; }

    Team PlayerTeam() const { return _playerTeam; }
    Team PlayerPushTeam() const { return _playerPushTeam; }
    bool CanHitTower() const { return _canHitTower; }

private:
    ITargetable* EnemyInSight(engine::Vector3 p, float perception, float minY, float maxY, Team team) const;
    ITargetable* PriorityTarget(Team ownTeam) const;

    Targets& _targets;
    Team _playerTeam = Team::Team1;
    Team _playerPushTeam = Team::Neutral;
    bool _canHitTower = false;
};

}  // namespace Tolvern
