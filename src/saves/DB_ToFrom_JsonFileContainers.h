#pragma once
// The loot database to and from its document: saving converts the whole database, loading
// applies the document to the database it was built with (the load itself returns nothing).
// Entries for ids the database does not have are kept and saved again unchanged.
#include <memory>
#include <optional>
#include <string>

#include "saves/ILootDB.h"
#include "saves/ISaveObject.h"
#include "saves/LootSaveFile.h"

namespace Tolvern {
class LootDB;
class LootSO;
}  // namespace Tolvern

namespace Tolvern::Saves {

class DB_ToFrom_JsonFileContainers : public ISaveObject<const ::Tolvern::LootDB*> {
public:
    DB_ToFrom_JsonFileContainers(std::shared_ptr<ISaveObject<std::optional<LootSaveFile>>> jsonContainer,
                                 const ILootDB<LootSO>* db)
        : _jsonContainer(std::move(jsonContainer)), _db(db) {}

    void Save(const ::Tolvern::LootDB* lootDB) override;
    // Always null: the stored progress lands in the database.
    const ::Tolvern::LootDB* Load() override;
    void ClearSaveData() override { _jsonContainer->ClearSaveData(); }
    bool IsSaveExist() override { return _jsonContainer->IsSaveExist(); }

    std::string ToString() const { return "Tolvern.Saves.DB_ToFrom_JsonFileContainers"; }

private:
    std::shared_ptr<ISaveObject<std::optional<LootSaveFile>>> _jsonContainer;
    const ILootDB<LootSO>* _db;
    // Entries of the loaded document whose items the database lacks (a newer game's): written
    // back with every save, so that progress outlives a run of an older build.
    LootSaveFile _unknown;
};

}  // namespace Tolvern::Saves
