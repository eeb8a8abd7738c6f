/*
 * Stores a dictionary of ints as JSON under one PlayerPrefsExtension key, and falls back to an
 * older binary file when that key yields nothing.
 */
#include "saves/RewardsInFile.h"

#include "engine/storage/File.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::RewardsSavePath;
}
}  // namespace

bool RewardsInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(SaveSupport::OlderFilePath(Key()));
}

engine::Dictionary<int, int> RewardsInFile::Load() {
    if (!IsSaveExist()) return {};
    if (auto stored = SaveSupport::LoadStoredJson<engine::Dictionary<int, int>>(Key())) return *stored;
    std::string path = SaveSupport::OlderFilePath(Key());
    if (!engine::File::Exists(path)) return {};
    auto read = SaveSupport::ReadOlderFile<EncryptionStream1>(path, [](engine::BinaryReader& r) {
        r.ReadByte();  // version, unused
        engine::Dictionary<int, int> rewards;
        int count = r.ReadInt32();
        for (int i = 0; i < count; ++i) {
            int slot = r.ReadInt32();
            int views = r.ReadInt32();
            rewards.Set(slot, views);
        }
        return rewards;
    });
    // An unreadable file gives an empty result and saves nothing, so the next Load tries the file
    // again.
    if (!read) return {};
    // Storing the result under the key lets later loads stop at the JSON and skip the file.
    Save(*read);
    return *read;
}

void RewardsInFile::Save(engine::Dictionary<int, int> value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void RewardsInFile::ClearSaveData() {
    // Were the file left, the next Load would bring the cleared counts back from it.
    engine::File::Delete(SaveSupport::OlderFilePath(Key()));
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
