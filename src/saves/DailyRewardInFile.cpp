/*
 * Keeps one text in the store and takes it over from the older file when the store has none. Load
 * asks the store first and passes migrated text to Save, so later loads stop at the store.
 */
#include "saves/DailyRewardInFile.h"

#include "engine/storage/File.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::DailyRewardSavePath;
}
}  // namespace

bool DailyRewardInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(SaveSupport::OlderFilePath(Key()));
}

std::string DailyRewardInFile::Load() {
    if (!IsSaveExist()) return "";
    if (PlayerPrefsExtension::HasKey(Key())) return PlayerPrefsExtension::GetString(Key(), "");
    // The version byte must be read even though it is unused, since the string starts right after
    // it.
    auto text = SaveSupport::ReadOlderFile<EncryptionStream1>(SaveSupport::OlderFilePath(Key()),
                                                              [](engine::BinaryReader& r) {
                                                                  r.ReadByte();  // version, unused
                                                                  return r.ReadString();
                                                              });
    // A failed read stores nothing, so the next Load tries the file again.
    if (!text) return "";
    Save(*text);
    return *text;
}

void DailyRewardInFile::Save(std::string value) {
    SaveSupport::LogSaved(Key(), value);
    PlayerPrefsExtension::SetString(Key(), value);
}

void DailyRewardInFile::ClearSaveData() {
    // Both copies must go, or the next Load would migrate the file again.
    engine::File::Delete(SaveSupport::OlderFilePath(Key()));
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
