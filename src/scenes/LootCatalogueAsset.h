#pragma once
// The "initDB" asset's copy of the item and loot catalogue: loaded, checked and enabled when
// the asset is made, kept with it for the whole run. Its loot progress is restored and saved
// by the asset's LootDBToJson.
#include <memory>

#include "economy/LootCatalogue.h"
#include "engine/scene/Behaviour.h"

namespace Tolvern::Scenes {

class LootCatalogueAsset : public engine::Behaviour {
public:
    std::unique_ptr<LootCatalogue> catalogue;
};

// Makes the catalogue for the "initDB" object `go`: on success, its database becomes the
// InitDB's and a LootDBToJson beside it restores and saves the loots; on a bad catalogue the
// error is logged and the asset carries no database. A catalogue already made this run is
// shared instead.
void AddLootCatalogue(engine::GameObject* go);

}  // namespace Tolvern::Scenes
