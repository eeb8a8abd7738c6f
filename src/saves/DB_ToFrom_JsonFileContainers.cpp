/*
 * Moves loot progress between the live database and its stored document, and carries along entries
 * the database cannot place. Load applies the document to the database and collects those
 * leftovers in _unknown; Save converts the database and merges them back in. Load therefore has to
 * come before the first Save, or there is nothing to merge and the new document replaces the old
 * one without them.
 */
#include "saves/DB_ToFrom_JsonFileContainers.h"

#include "economy/LootDB.h"
#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "saves/JsonDB.h"

namespace Tolvern::Saves {

void DB_ToFrom_JsonFileContainers::Save(const ::Tolvern::LootDB* lootDB) {
    if (!lootDB) return;
    LootSaveFile file = JsonDB::ConvertDBToWrapper(*lootDB);
    // TryAdd leaves a key that is already present alone, so the database's own entry wins over a
    // kept one.
    for (const auto& e : _unknown.Guns) file.Guns.TryAdd(e.Key, e.Value);
    for (const auto& e : _unknown.HeadSkins) file.HeadSkins.TryAdd(e.Key, e.Value);
    for (const auto& e : _unknown.BodySkins) file.BodySkins.TryAdd(e.Key, e.Value);
    _jsonContainer->Save(file);
}

const ::Tolvern::LootDB* DB_ToFrom_JsonFileContainers::Load() {
    if (!IsSaveExist()) return nullptr;
    std::optional<LootSaveFile> file = _jsonContainer->Load();
    if (file && _db) {
        file->Sync(*_db);
        // Starting from an empty set keeps leftovers of an earlier Load from being mixed with
        // those of this document. When the document cannot be read, this block is skipped and the
        // earlier set stays.
        _unknown = LootSaveFile();
        LootSO* loot = nullptr;
        for (const auto& e : file->Guns)
            if (!_db->TryGetValue(e.Key, loot)) _unknown.Guns.TryAdd(e.Key, e.Value);
        for (const auto& e : file->HeadSkins)
            if (!_db->TryGetValue(e.Key, loot)) _unknown.HeadSkins.TryAdd(e.Key, e.Value);
        for (const auto& e : file->BodySkins)
            if (!_db->TryGetValue(e.Key, loot)) _unknown.BodySkins.TryAdd(e.Key, e.Value);
        const int kept = _unknown.Guns.Count() + _unknown.HeadSkins.Count() + _unknown.BodySkins.Count();
        if (kept > 0)
            engine::Debug::Log(engine::Format(
                "Loot database document: {0} entries for items this game does not have are kept as they are", kept));
    }
    return nullptr;
}

}  // namespace Tolvern::Saves
