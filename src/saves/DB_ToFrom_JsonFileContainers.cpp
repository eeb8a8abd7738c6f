#include "saves/DB_ToFrom_JsonFileContainers.h"

#include "economy/LootDB.h"
#include "saves/JsonDB.h"

namespace Tolvern::Saves {

void DB_ToFrom_JsonFileContainers::Save(const ::Tolvern::LootDB* lootDB) {
    if (!lootDB) return;
    _jsonContainer->Save(JsonDB::ConvertDBToWrapper(*lootDB));
}

const ::Tolvern::LootDB* DB_ToFrom_JsonFileContainers::Load() {
    if (!IsSaveExist()) return nullptr;
    std::optional<LootSaveFile> file = _jsonContainer->Load();
    if (file && _db) file->Sync(*_db);
    return nullptr;
}

}  // namespace Tolvern::Saves
