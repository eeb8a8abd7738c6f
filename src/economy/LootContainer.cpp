#include "economy/LootContainer.h"

#include "economy/GunSO.h"
#include "economy/LootGroupDB.h"
#include "engine/log/Debug.h"

namespace Tolvern {

int LootContainer::LootLenght() const {
    return _lootGroupDB ? _lootGroupDB->LootLenght() : 0;
}

std::vector<GunSO*> LootContainer::GetGunSOArray() const {
    std::vector<GunSO*> guns;
    const bool gunGroup = LootLenght() > 1 && _lootGroupDB->LootSO[0] &&
                          dynamic_cast<GunSO*>(_lootGroupDB->LootSO[0]->Loot()) != nullptr;
    if (!gunGroup) {
        engine::Debug::LogError("Get Empty Gun List");
        return guns;
    }
    for (LootSO* loot : _lootGroupDB->LootSO)
        if (auto* gun = loot ? dynamic_cast<GunSO*>(loot->Loot()) : nullptr) guns.push_back(gun);
    return guns;
}

}  // namespace Tolvern
