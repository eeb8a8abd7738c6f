#include "scenes/LootCatalogueAsset.h"

#include <set>
#include <string>

#include "core/Startup/InitDB.h"
#include "economy/GunSO.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "saves/LootDBToJson.h"
#include "scenes/WeaponContent.h"

namespace Tolvern::Scenes {

void AddLootCatalogue(engine::GameObject* go) {
    // The catalogue is made once per run: a second copy of the asset (the loader run again)
    // shares the first one's database instead of enabling every asset a second time.
    if (auto* existing = engine::FindObjectOfType<LootCatalogueAsset>(true)) {
        if (auto* init = go->GetComponent<InitDB>()) init->DB = &existing->catalogue->DB();
        return;
    }
    // Guns are checked against the weapons the game has gun assets for.
    std::set<WeaponType> weaponTypes;
    if (WeaponContent* content = WeaponContent::Current())
        for (GunSO* gun : content->Guns()) weaponTypes.insert(gun->WeaponType());
    std::string error;
    std::unique_ptr<LootCatalogue> catalogue = LootCatalogue::Load(error, weaponTypes);
    if (!catalogue) return;
    catalogue->Enable();
    LootDB* db = &catalogue->DB();
    go->AddComponent<LootCatalogueAsset>()->catalogue = std::move(catalogue);
    if (auto* init = go->GetComponent<InitDB>()) {
        init->DB = db;
        db->CollectById();
    }
    auto* save = go->AddComponent<Saves::LootDBToJson>();
    save->_lootDB = db;
}

}  // namespace Tolvern::Scenes
