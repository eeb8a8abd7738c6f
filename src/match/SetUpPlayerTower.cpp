/*
 * Ties a tower of the player's team to the warning arrow: damage turns the arrow on at the tower's
 * position, repair or destruction turns it off. The tower-added event and the player's arrival
 * both end in the same link step, which drops the previous link first. Only the tower-added path
 * writes the damage multiplier.
 */
#include "match/SetUpPlayerTower.h"

#include <string>

#include "core/GameSettings.h"
#include "engine/log/Debug.h"
#include "match/Tower.h"
#include "match/TowerSpawner.h"
#include "ui/WarningArrow.h"

namespace Tolvern {

namespace {
constexpr float kReducedDamageMultiplier = 0.1f;
}

void SetUpPlayerTower::TryAddWarningArrow(Tower* tower) {
    if (tower == nullptr || tower->Team() != PlayerTeam) return;
    // Written in both cases, so an earlier value is replaced: 0.5 becomes 0.1 with the reduction
    // on and 1 with it off.
    tower->DamageMultiplier =
        GameSettings::Difficulty().TowerDamageReduction ? kReducedDamageMultiplier : 1.0f;
    engine::Debug::Log("Player's Tower DamageMultiplier set");
    LinkToWarningArrow(tower);
}

void SetUpPlayerTower::OnPlayerSpawned(ICharacter*) {
    TowerSpawner* spawner = TowerSpawner::Current();
    if (spawner == nullptr) return;
    auto& towers = spawner->Items();
    engine::Debug::Log(std::to_string(towers.Count()));
    // Each match replaces the link before it, so with several towers of the team the last one in
    // the list stays linked.
    for (Tower* tower : towers)
        if (tower->Team() == PlayerTeam) LinkToWarningArrow(tower);
}

void SetUpPlayerTower::DisableWarning() {
    // Unlinking only removes the handlers, so a shown arrow has to be hidden here.
    if (_warningArrow != nullptr) _warningArrow->DisableWarning();
    TryUnlinkFromWarningArrow();
}

void SetUpPlayerTower::LinkToWarningArrow(Tower* tower) {
    // One linked tower at a time; a second link must not leave handlers on the first.
    TryUnlinkFromWarningArrow();
    _playerTower = tower;
    tower->OnTowerDestroyed.Add(this, &SetUpPlayerTower::HideWarning);
    tower->OnTowerDamaged.Add(this, &SetUpPlayerTower::EnableWarning);
    tower->OnTowerRepaired.Add(this, &SetUpPlayerTower::HideWarning);
}

void SetUpPlayerTower::TryUnlinkFromWarningArrow() {
    if (_playerTower == nullptr) {
        _playerTower = nullptr;  // also forgets a tower that was destroyed meanwhile
        return;
    }
    engine::Debug::Log("Player's TryUnlinkFromWarningArrow");
    _playerTower->OnTowerDestroyed.Remove(this, &SetUpPlayerTower::HideWarning);
    _playerTower->OnTowerDamaged.Remove(this, &SetUpPlayerTower::EnableWarning);
    _playerTower->OnTowerRepaired.Remove(this, &SetUpPlayerTower::HideWarning);
    _playerTower = nullptr;
}

void SetUpPlayerTower::EnableWarning(Tower* tower) {
    if (_warningArrow != nullptr) _warningArrow->EnableWarnimg(tower->Position());
}

void SetUpPlayerTower::HideWarning(Tower*) {
    if (_warningArrow != nullptr) _warningArrow->DisableWarning();
}

}  // namespace Tolvern
