#pragma once
#include "characters/ITargetable.h"
#include "core/Team.h"
#include "engine/events/SceneEvent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern {

class IHealth;

// A capturable paint turret. Empty it is neutral; the team whose paint lifts its tank takes it
// over and it fires at that team's enemies.
class Turret : public engine::Behaviour, public ITargetable {
public:
    // --- template values
    // The paint tank; its fill is the turret's health.
    IHealth* _turretFill = nullptr;
    engine::SceneEvent<engine::Vector3> _onActivation;
    engine::SceneEvent<engine::Vector3> _onShooted;
    engine::SceneEvent<::Tolvern::Team> _onTeamSet;

    IHealth* Health() const { return _turretFill; }
    bool IsActive() const { return _isActive; }

    ::Tolvern::Team Team() override { return _teamOwner; }
    // Worth shooting while its tank is below 80 % or it belongs to someone else.
    bool CanBeTargetForTeam(::Tolvern::Team team) override;
    ::Tolvern::TargetType GetTargetType() override { return ::Tolvern::TargetType::Turret; }
    bool IsPriorityTarget() override { return false; }
    void TergetOfPlayer() override {}
    void UndoAsPlayerTarget() override {}
    engine::Vector3 GetTargetPosition() override;

protected:
    ::Tolvern::Team _teamOwner = ::Tolvern::Team::Neutral;
    bool _isActive = false;
};

}  // namespace Tolvern
