/*
 * Stores the list of loot progress entries as JSON text under one preferences key and brings
 * records from three older places into that form. Load tries the sources in a fixed order and
 * returns the first record it gets. A record found anywhere but under the current key goes through
 * Save on its way out, so the current key can answer the next call. An empty result means that no
 * source gave a record.
 */
#include "saves/LootInFile.h"

#include "engine/storage/File.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {

// This name serves twice: as the preferences key and, through OlderFilePath, as the name of the
// second binary file.
const std::string& Key() {
    return PlayerPrefsExtension::newSavingLootPath;
}
const std::string& OlderKey() {
    return PlayerPrefsExtension::savingLootPath;
}

// The fields carry no tags, so the reads must keep the order of the bytes. That order is not the
// one in LootItem: IsOpen comes before MarkAsUsedCount here. Both older layouts use it.
LootItem ReadItem(engine::BinaryReader& r) {
    LootItem item;
    item.Name = r.ReadString();
    item.Level = r.ReadInt32();
    item.IsOpen = r.ReadBoolean();
    item.MarkAsUsedCount = r.ReadInt32();
    item.IsAvaliableInShop = r.ReadBoolean();
    item.PlayerHaveCards = r.ReadInt32();
    return item;
}

}  // namespace

bool LootInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(SaveSupport::OlderFilePath(Key()));
}

bool LootInFile::IsOlderSaveExist() {
    return !PlayerPrefsExtension::GetString(OlderKey(), "").empty() ||
           engine::File::Exists(SaveSupport::OlderFilePath(OlderKey()));
}

LootInFile::Value LootInFile::Load() {
    if (PlayerPrefsExtension::HasKey(OlderKey())) {
        std::string text = PlayerPrefsExtension::GetString(OlderKey(), "");
        if (!text.empty()) {
            auto parsed = SaveSupport::ParseStored<std::vector<LootItem>>(OlderKey(), text);
            // The older key wins over the current one; it goes only once its record is held
            // under the current key (a text that does not parse has been kept aside).
            if (parsed) Save(*parsed);
            PlayerPrefsExtension::DeleteKey(OlderKey());
            if (parsed) return parsed;
        }
    }
    if (auto stored = SaveSupport::LoadStoredJson<std::vector<LootItem>>(Key())) return stored;

    std::string first = SaveSupport::OlderFilePath(OlderKey());
    if (engine::File::Exists(first)) {
        // The first layout has no count: it holds as many items as the build that wrote it
        // had (6, or 10 in 0.6.6), so every whole item in the file is read.
        auto read = SaveSupport::ReadOlderFile<EncryptionStream2>(first, [](engine::BinaryReader& r) {
            std::vector<LootItem> items;
            while (r.BaseStream().Position() < r.BaseStream().Length()) items.push_back(ReadItem(r));
            return items;
        });
        if (read) {
            Save(*read);
            // Deleting after Save means a stop between the two steps leaves the record in both
            // places, not in neither.
            engine::File::Delete(first);
            return read;
        }
    }
    std::string second = SaveSupport::OlderFilePath(Key());
    if (engine::File::Exists(second)) {
        auto read = SaveSupport::ReadOlderFile<EncryptionStream2>(second, [](engine::BinaryReader& r) {
            int version = r.ReadByte();
            if (version != 2) throw NoLoaderException(version);
            int count = r.ReadInt32();
            std::vector<LootItem> items;
            for (int i = 0; i < count; ++i) items.push_back(ReadItem(r));
            return items;
        });
        if (read) {
            // The second file stays on disk after this; it is read again only when the current key
            // gives no record.
            Save(*read);
            return read;
        }
    }
    return std::nullopt;
}

void LootInFile::Save(Value value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

// Removes the two things IsSaveExist looks at. The first log line is written before the deletion,
// so it tells whether there was a save to clear.
void LootInFile::ClearSaveData() {
    engine::Debug::Log(IsSaveExist() ? "True" : "False");
    std::string path = SaveSupport::OlderFilePath(Key());
    engine::Debug::Log(path);
    engine::File::Delete(path);
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
