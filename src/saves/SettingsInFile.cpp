/*
 * Keeps the settings as JSON text under one key and falls back to an older binary file. Load tries
 * the text, then the file, then the defaults, and a file read with success is saved as text, so
 * later loads no longer need it.
 */
#include "saves/SettingsInFile.h"

#include "engine/storage/File.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::SettingsSavePath;
}
}  // namespace

bool SettingsInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(SaveSupport::OlderFilePath(Key()));
}

SettingsData SettingsInFile::Load() {
    if (!IsSaveExist()) return SettingsData();
    if (auto stored = SaveSupport::LoadStoredJson<SettingsData>(Key())) return *stored;
    std::string path = SaveSupport::OlderFilePath(Key());
    if (!engine::File::Exists(path)) return SettingsData();
    auto read = SaveSupport::ReadOlderFile<EncryptionStream3>(path, [](engine::BinaryReader& r) {
        int version = r.ReadByte();
        // Thrown inside the reader callback; ReadOlderFile then gives no result and Load returns
        // the defaults.
        if (version != 1) throw NoLoaderException(version);
        std::string country = r.ReadString();
        std::string name = r.ReadString();
        float volume = r.ReadSingle();
        bool vibration = r.ReadBoolean();
        return SettingsData(country, name, volume, vibration);
    });
    if (!read) return SettingsData();
    Save(*read);
    return *read;
}

void SettingsInFile::Save(SettingsData value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void SettingsInFile::ClearSaveData() {
    // The older file has to go too, or the next Load would migrate it and bring the cleared
    // settings back.
    engine::File::Delete(SaveSupport::OlderFilePath(Key()));
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
