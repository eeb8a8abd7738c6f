/*
 * Listens to the static turret events only while enabled; turrets added while it is disabled are
 * not announced later, and removing both handlers leaves no call to a dead observer.
 */
#include "match/TurretsObserver.h"

#include "core/Vaults/VaultManager.h"
#include "match/Turret.h"

namespace Tolvern {

void TurretsObserver::OnEnable() {
    VaultManager<Turret>::OnAdded.Add(this, &TurretsObserver::OnTurretAdded);
    VaultManager<Turret>::OnRemoved.Add(this, &TurretsObserver::OnTurretRemoved);
}

void TurretsObserver::OnDisable() {
    VaultManager<Turret>::OnAdded.Remove(this, &TurretsObserver::OnTurretAdded);
    VaultManager<Turret>::OnRemoved.Remove(this, &TurretsObserver::OnTurretRemoved);
}

}  // namespace Tolvern
