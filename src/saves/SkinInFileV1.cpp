/*
 * Reads, writes and clears the oldest skin record. A load takes the JSON text first and the binary
 * file second; what the file yields is written under the key, so later loads come from the text.
 * The file itself remains until ClearSaveData, which SkinInFileV2 calls on its older source once
 * it has saved the record as its own.
 */
#include "saves/SkinInFileV1.h"

#include "engine/codec/JsonConvert.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::SkinSavePath;
}
}  // namespace

// Worked out at each use: the data folder can be re-pointed while the program runs, and a path
// kept from before would read and delete files in the old folder.
std::string SkinInFileV1::skinPath() {
    return SaveSupport::OlderFilePath(Key());
}

bool SkinInFileV1::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(skinPath());
}

CharacterSkinID SkinInFileV1::Load() {
    if (!IsSaveExist()) return CharacterSkinID();
    engine::Debug::Log("LoadCurrentSkin");
    if (auto stored = SaveSupport::LoadStoredJson<CharacterSkinID>(Key())) return *stored;
    if (engine::File::Exists(skinPath())) {
        auto read = SaveSupport::ReadOlderFile<EncryptionStream1>(skinPath(), [](engine::BinaryReader& r) {
            int version = r.ReadByte();
            // Thrown out of the reader, so a file of version 7, say, yields no record and the load
            // ends with the default one.
            if (version != 1) throw NoLoaderException(version);
            CharacterSkinID skin;
            skin.BodySkinID = r.ReadInt32();
            skin.HeadSkinID = r.ReadInt32();
            skin.Version = 1;
            return skin;
        });
        if (read) {
            Save(*read);
            return *read;
        }
    }
    return CharacterSkinID();
}

void SkinInFileV1::Save(CharacterSkinID value) {
    engine::Debug::Log("SaveCurrentSkin");
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

// Both sources go together: with one of them left, IsSaveExist stays true and the record would be
// found again.
void SkinInFileV1::ClearSaveData() {
    engine::File::Delete(skinPath());
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
