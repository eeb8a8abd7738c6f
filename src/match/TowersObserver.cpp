/*
 * Turns the spawner's announcements and the followed towers' own events into scene events and
 * shared team events. An added tower gets four subscriptions; a removed one loses the damage and
 * repair pair at once.
 */
#include "match/TowersObserver.h"

#include "core/Vaults/VaultManager.h"
#include "match/Tower.h"

namespace Tolvern {

void TowersObserver::OnEnable() {
    VaultManager<Tower>::OnAdded.Add(this, &TowersObserver::OnTowerAdded);
    VaultManager<Tower>::OnRemoved.Add(this, &TowersObserver::OnTowerRemoved);
}

// Stops only the announcements. Towers already followed keep their subscriptions and still report
// through this object.
void TowersObserver::OnDisable() {
    VaultManager<Tower>::OnAdded.Remove(this, &TowersObserver::OnTowerAdded);
    VaultManager<Tower>::OnRemoved.Remove(this, &TowersObserver::OnTowerRemoved);
}

void TowersObserver::OnTowerAdded(Tower* tower) {
    _onTowerAdded.Invoke(tower);
    tower->OnTowerDamaged.Add(this, &TowersObserver::TowerInjured);
    tower->OnTowerRepaired.Add(this, &TowersObserver::TowerRepeared);
    tower->OnTowerDestroyed.Add(this, &TowersObserver::OnTowerDestroyed);
    tower->OnTowerBlowed.Add(this, &TowersObserver::OnTowerBlowed);
}

// The destroyed and blown-up subscriptions stay: a removed tower may still finish blowing up.
void TowersObserver::OnTowerRemoved(Tower* tower) {
    _onTowerRemoved.Invoke(tower);
    tower->OnTowerDamaged.Remove(this, &TowersObserver::TowerInjured);
    tower->OnTowerRepaired.Remove(this, &TowersObserver::TowerRepeared);
}

void TowersObserver::OnTowerDestroyed(Tower* tower) {
    // Drops its own subscription before passing the event on, so one subscription reports one
    // destruction; a tower that is added again subscribes afresh.
    tower->OnTowerDestroyed.Remove(this, &TowersObserver::OnTowerDestroyed);
    _onTowerDestroyed.Invoke(tower);
}

void TowersObserver::TowerInjured(Tower* tower) {
    OnTowerInjured.Raise(tower->Team());
}

void TowersObserver::TowerRepeared(Tower* tower) {
    OnTowerRepeared.Raise(tower->Team());
}

}  // namespace Tolvern
