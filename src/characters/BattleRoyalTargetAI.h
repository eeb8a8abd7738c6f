#pragma once
#include "characters/ITargetProvider.h"
#include "characters/TargetHandle.h"

namespace Tolvern {

class ITargetable;
class Targets;

// Royal battle: the nearest enemy in sight, else a box; moves go to places, enemies or boxes
// drawn from the chance table.
class BattleRoyalTargetAI : public ITargetProvider {
public:
    explicit BattleRoyalTargetAI(Targets& targets) : _targets(targets) {}

    void SetPlayerTeam(Team) override {}
    // Not supported here: throws NotImplementedException.
    void SetPlayerPushTeam(Team team) override;
    // Up to TargetProvider::kMaxDraws draws; then an error and a place at ownPosition.
    TargetRef GetRandomTarget(Team ownTeam, engine::Vector3 ownPosition) override;
    void EnableWinHack(bool) override {}
    ITargetable* TryGetCharacterTargetForTurret(engine::Vector3, float, Team, engine::Vector3, float) override {
        return nullptr;
    }
    ITargetable* TryGetTarget(engine::Vector3 hunterPosition, float hunterPerceptionDistance, float minYOffset,
                              float maxYOffset, Team team, engine::Vector3 forward) override;
    ITargetable* TryGetCharacterTargetToken(engine::Vector3 position, float distance) override;

    ITargetable* CurrentTarget() const { return _currentTarget; }

private:
    TargetRef RandomPlace(int& draws) const;

    Targets& _targets;
    TargetHandle _currentTarget;  // weak: a destroyed target reads null
};

}  // namespace Tolvern
