/*
 * Serves the purchase list from the preferences store and turns to the older file only when no
 * stored list can be read. A list found there goes through Save, so later loads take it from the
 * store.
 */
#include "saves/PurchasesInFile.h"

#include "engine/storage/File.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::PurchasesSavePath;
}
}  // namespace

bool PurchasesInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(SaveSupport::OlderFilePath(Key()));
}

std::vector<int> PurchasesInFile::Load() {
    if (!IsSaveExist()) return {};
    if (auto stored = SaveSupport::LoadStoredJson<std::vector<int>>(Key())) return *stored;
    std::string path = SaveSupport::OlderFilePath(Key());
    if (!engine::File::Exists(path)) return {};
    // Only version 1 has a list; other versions read as "no purchases" and are not stored.
    auto read = SaveSupport::ReadOlderFile<EncryptionStream1>(path, [](engine::BinaryReader& r) {
        std::optional<std::vector<int>> list;
        if (r.ReadByte() != 1) return list;
        int count = r.ReadInt32();
        list.emplace();
        for (int i = 0; i < count; ++i) list->push_back(r.ReadInt32());
        return list;
    });
    // The outer optional is empty when the read gave nothing, the inner one when the version is
    // not 1. A version 1 file with count 0 passes both and is stored as an empty list.
    if (!read || !*read) return {};
    Save(**read);
    return **read;
}

void PurchasesInFile::Save(std::vector<int> value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void PurchasesInFile::ClearSaveData() {
    // Both must go: a file left behind would still count as a save and be migrated again by the
    // next Load.
    engine::File::Delete(SaveSupport::OlderFilePath(Key()));
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
