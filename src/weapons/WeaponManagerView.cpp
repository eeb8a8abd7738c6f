/*
 * On waking, hands the loot container's gun items and the menu character to the weapon manager;
 * without a container it logs an error and starts the manager with an empty item list.
 */
#include "weapons/WeaponManagerView.h"

#include "economy/LootContainer.h"
#include "engine/log/Debug.h"
#include "weapons/WeaponManager.h"

namespace Tolvern {

void WeaponManagerView::Awake() {
    if (!_lootContainer) {
        engine::Debug::LogError("WeaponManagerView: no loot container, the player has no weapon items");
        WeaponManager::Init({}, _characterWeapon);
        return;
    }
    WeaponManager::Init(_lootContainer->GetGunSOArray(), _characterWeapon);
}

}  // namespace Tolvern
