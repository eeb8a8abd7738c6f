#pragma once
#include <memory>

#include "core/Team.h"
#include "engine/math/Vector3.h"

namespace Tolvern {

class ITargetable;

// Owning or not: registry entries come back non-owning, place targets own themselves.
using TargetRef = std::shared_ptr<ITargetable>;

// Which target to take, per mode: bots, turrets, royal-battle tokens and the player's target
// detection all ask the provider of the current mode (TargetProvider::Current).
class ITargetProvider {
public:
    virtual ~ITargetProvider() = default;
    virtual void SetPlayerTeam(Team team) = 0;
    virtual void SetPlayerPushTeam(Team team) = 0;
    // Where to go next; never none (after the bounded draws a place at ownPosition).
    virtual TargetRef GetRandomTarget(Team ownTeam, engine::Vector3 ownPosition) = 0;
    virtual void EnableWinHack(bool enable) = 0;
    virtual ITargetable* TryGetCharacterTargetForTurret(engine::Vector3 turretPosition, float distance, Team team,
                                                        engine::Vector3 forward, float detectDot) = 0;
    virtual ITargetable* TryGetTarget(engine::Vector3 hunterPosition, float hunterPerceptionDistance, float minYOffset,
                                      float maxYOffset, Team team, engine::Vector3 forward) = 0;
    virtual ITargetable* TryGetCharacterTargetToken(engine::Vector3 position, float distance) = 0;
};

}  // namespace Tolvern
