#pragma once
#include "core/Team.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "match/Tower.h"

namespace Tolvern {

class ICharacter;
class WarningArrow;

// Guards the player's own tower: lowers the damage it takes when the difficulty asks for it and
// shows the warning arrow while it is under attack.
class SetUpPlayerTower : public engine::Behaviour {
public:
    ::Tolvern::WarningArrow* _warningArrow = nullptr;
    ::Tolvern::Team PlayerTeam = ::Tolvern::Team::Team1;

    // Scene-bound to the tower-added event; towers of other teams are ignored.
    void TryAddWarningArrow(Tower* tower);
    // The player entered the match: links the player's team's towers of the current spawner.
    // Damage multipliers stay as they are.
    void OnPlayerSpawned(ICharacter* player);
    // Hides the arrow and lets go of the linked tower.
    void DisableWarning();

    Tower* PlayerTower() const { return _playerTower.Get(); }

protected:
    void OnDestroy() override { TryUnlinkFromWarningArrow(); }

private:
    void LinkToWarningArrow(Tower* tower);
    void TryUnlinkFromWarningArrow();
    void EnableWarning(Tower* tower);
    void HideWarning(Tower* tower);

    // Towers live in the level scene and may be gone before this component.
    engine::Handle<Tower> _playerTower;
};

}  // namespace Tolvern
