/*
 * Keeps the loot-box slot entries as JSON text under one preferences key. When that key gives no
 * answer, Load turns to two older binary files and then to the file of the save handler, and
 * stores what it finds under the key before returning it. The binary files are deleted once their
 * record is stored, while the handler file stays until ClearSaveData.
 */
#include "saves/LootboxTimeInFile.h"

#include "engine/storage/File.h"
#include "engine/text/Format.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::newSavingLootTimePath;
}
}  // namespace

// The data folder is read at each use rather than once, so a changed folder (tests) is followed.
bool LootboxTimeInFile::IsSaveExist() {
    // The two older binary files do not count here, though Load reads them.
    return PlayerPrefsExtension::HasKey(Key()) || _saveHandler.IsFileExistArr<Entry>();
}

LootboxTimeInFile::Value LootboxTimeInFile::Load() {
    // Value is itself an optional, so there are two levels: the outer one tells whether the key
    // gave an answer, and the inner one may be empty, which is returned as no array.
    if (auto stored = SaveSupport::LoadStoredJson<Value>(Key())) return *stored;

    std::string first = SaveSupport::OlderFilePath(PlayerPrefsExtension::savingLootTimePath);
    if (engine::File::Exists(first)) {
        auto read = SaveSupport::ReadOlderFile<EncryptionStream2>(first, [](engine::BinaryReader& r) {
            // The first layout has no count, so exactly three slots are read. IsShortLootBox and
            // ItemIndexID are not in it and keep their defaults, false and 0.
            std::vector<Entry> entries(3);
            for (Entry& e : entries) {
                e.StartLootboxTime = r.ReadString();
                e.LootboxStateIndex = r.ReadInt32();
                e.IsOpen = r.ReadBoolean();
                e.IsTimerStart = r.ReadBoolean();
            }
            return entries;
        });
        if (read) {
            Save(*read);
            engine::File::Delete(first);
            return read;
        }
    }
    std::string second = SaveSupport::OlderFilePath(Key());
    if (engine::File::Exists(second)) {
        // An empty result does not say why the read failed. This flag singles out the unknown
        // version; after other damage Load goes on to the handler file.
        bool unknownVersion = false;
        auto read = SaveSupport::ReadOlderFile<EncryptionStream2>(second, [&](engine::BinaryReader& r) {
            Value entries;
            int version = r.ReadByte();
            if (version != 2) {
                unknownVersion = true;
                throw NoLoaderException(version);
            }
            int count = r.ReadInt32();
            // From here on the result holds an array, so a count of 0 gives an empty list and not
            // a missing one.
            entries.emplace();
            for (int i = 0; i < count; ++i) {
                Entry e;
                e.StartLootboxTime = r.ReadString();
                e.LootboxStateIndex = r.ReadInt32();
                e.IsOpen = r.ReadBoolean();
                e.IsTimerStart = r.ReadBoolean();
                e.IsShortLootBox = r.ReadBoolean();
                entries->push_back(std::move(e));
            }
            return entries;
        });
        if (read) {
            Save(*read);
            engine::File::Delete(second);
            return *read;
        }
        // A version this build cannot read: the file has been logged and kept aside, and the
        // record counts as migrated to no array, so the slots start from their defaults.
        if (unknownVersion) {
            Save(std::nullopt);
            return std::nullopt;
        }
    }

    std::string handlerFile = _saveHandler.FilePathArr<Entry>();
    bool exists = IsSaveExist();
    engine::Debug::Log(engine::Format("LootboxTimeInFile: {0}, {1}", exists ? "True" : "False", handlerFile));
    if (!exists) return std::nullopt;
    Value entries;
    try {
        entries = _saveHandler.LoadToArray<Entry>();
    } catch (const std::exception& e) {
        // An unreadable handler file is moved aside like any damaged older file; the slots
        // then start from their defaults.
        SaveSupport::LogLoadError(e);
        std::string aside = SaveSupport::KeepDamagedFile(handlerFile);
        engine::Debug::LogError("Older save file '" + handlerFile + "' could not be read; it is kept as '" +
                                aside + "'.");
        return std::nullopt;
    }
    Save(entries);
    return entries;
}

// An empty value is stored as the text null and does not remove the key, so IsSaveExist is true
// afterwards.
void LootboxTimeInFile::Save(Value value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void LootboxTimeInFile::ClearSaveData() {
    if (!IsSaveExist()) return;
    engine::File::Delete(_saveHandler.FilePathArr<Entry>());
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
