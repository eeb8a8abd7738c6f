#include "saves/LootDBToJson.h"

#include "economy/LootDB.h"
#include "engine/log/Debug.h"
#include "engine/scene/Handle.h"
#include "engine/storage/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/PlayerPrefs.h"
#include "saves/CompressedStringInFile.h"
#include "saves/JsonContainerHandler.h"
#include "saves/LootInFile.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/Save.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {

std::string LootDBToJson::lootPath() const {
    return engine::Path::Combine(engine::Application::persistentDataPath(), _lootFileName);
}

void LootDBToJson::Awake() {
    auto text = std::make_shared<CompressedStringInFile>(lootPath());
    DBToJson =
        std::make_unique<DB_ToFrom_JsonFileContainers>(std::make_shared<JsonContainerHandler>(text), _lootDB);
    LoadSave();
    // The loot event is static and outlives scenes: the handler checks that this component is
    // still alive, in case it goes without its destroy step (a torn-down engine).
    engine::Handle<LootDBToJson> self(this);
    _onChanged = LootSO::OnChanged.Add([self](LootSO* loot) {
        if (LootDBToJson* alive = self.Get()) alive->SaveLootToFile(loot);
    });
    _subscribed = true;
}

void LootDBToJson::OnDestroy() {
    if (_subscribed) LootSO::OnChanged.Remove(_onChanged);
    _subscribed = false;
    if (_savePending) SaveNow();  // a batch still open would run it after this is gone
}

void LootDBToJson::LoadSave() {
    if (!_lootDB) {
        engine::Debug::LogError("LootDBToJson: no loot database is set; loot progress is not loaded.");
        return;
    }
    std::string path = lootPath();
    if (engine::File::Exists(path) || PlayerPrefsExtension::HasKey(path)) {
        if (TryLoadDocument()) {
            engine::Debug::Log("DBToJson.Load" + DBToJson->ToString());
            return;
        }
    }
    // The oldest record counts too: otherwise the main scene's load consumes it for the loots
    // that are not items, and the first change writes start-state guns and skins over it.
    if (Save::Loot.IsSaveExist() || LootInFile::IsOlderSaveExist()) {
        Save::LootDB::LoadLoot(_lootDB->LootsSO);
        DBToJson->Save(_lootDB);
        engine::Debug::Log("DBToJson.Save new");
    }
}

bool LootDBToJson::TryLoadDocument() {
    std::string path = lootPath();
    try {
        DBToJson->Load();
    } catch (const std::exception& e) {
        SaveSupport::LogLoadError(e);
        std::string where = "it stays in place";
        if (PlayerPrefsExtension::HasKey(path))
            where = "its text is kept under '" +
                    SaveSupport::KeepDamagedText(path, PlayerPrefsExtension::GetString(path, "")) + "'";
        engine::Debug::LogError("Loot database document '" + path + "' could not be read; " + where +
                                ", and the loots are loaded from the older loot record.");
        return false;
    }
    // An unreadable legacy file has been moved aside: nothing was applied.
    return DBToJson->IsSaveExist();
}

void LootDBToJson::SaveLootToFile(LootSO*) {
    // A grant of several loots in one store batch (a box's contents) writes the whole document
    // once, just before the batch's commit, rather than once per loot.
    if (engine::PlayerPrefs::InBatch()) {
        _savePending = true;
        engine::Handle<LootDBToJson> self(this);
        engine::PlayerPrefs::WriteBeforeCommit(lootPath(), [self] {
            if (LootDBToJson* alive = self.Get(); alive && alive->_savePending) alive->SaveNow();
        });
        return;
    }
    SaveNow();
}

void LootDBToJson::SaveNow() {
    _savePending = false;
    if (!_lootDB) return;
    DBToJson->Save(_lootDB);
    Save::LootDB::SaveLoot(_lootDB->LootsSO);
}

}  // namespace Tolvern::Saves
