/*
 * Keeps one record of cups and opened indexes as JSON text in the preferences store. Load asks the
 * store first, then two older enciphered files, and passes what it reads from them through Save so
 * that the store holds it from then on. When none of them gives a record, the result is a default
 * one.
 */
#include "saves/BattlePassInFile.h"

#include "engine/storage/File.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {

const std::string& Key() {
    return PlayerPrefsExtension::newBattlePassPath;
}

// Empty parts are kept: "3 7 " gives "3", "7" and "", and an empty text gives one empty part.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(' ', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// With skipEmpty false an empty part reaches ParseInt, so the caller has to trim the text and
// leave out an empty one first.
void AddIndexes(SaveBattlePass& record, const std::string& text, bool skipEmpty) {
    for (const std::string& part : SplitAtSpaces(text)) {
        if (skipEmpty && part.empty()) continue;
        record.SaveOpenedIndexes(engine::ParseInt(part));
    }
}

}  // namespace

bool BattlePassInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(SaveSupport::OlderFilePath(Key()));
}

SaveBattlePass BattlePassInFile::Load() {
    if (auto stored = SaveSupport::LoadStoredJson<SaveBattlePass>(Key())) return *stored;

    std::optional<SaveBattlePass> fallback;
    std::string first = SaveSupport::OlderFilePath(PlayerPrefsExtension::battlePassPath);
    if (engine::File::Exists(first)) {
        fallback = SaveSupport::ReadOlderFile<EncryptionStream2>(first, [](engine::BinaryReader& r) {
            SaveBattlePass record;
            record.CupCount = r.ReadInt32();
            AddIndexes(record, r.ReadString(), true);
            return record;
        });
        if (fallback) {
            // Stored before the file is deleted, so a stop between the two steps leaves the file
            // to be migrated again instead of losing the record.
            Save(*fallback);
            engine::File::Delete(first);
        }
    }
    std::string second = SaveSupport::OlderFilePath(Key());
    if (engine::File::Exists(second)) {
        // A version this build cannot read is logged and the file kept aside; the record then
        // falls back like a missing file, so a record just migrated from the first file is
        // not replaced by an empty one.
        auto read = SaveSupport::ReadOlderFile<EncryptionStream2>(second, [](engine::BinaryReader& r) {
            std::optional<SaveBattlePass> record;
            int version = r.ReadByte();
            if (version != 2) throw NoLoaderException(version);
            record.emplace();
            record->CupCount = r.ReadInt32();
            std::string indexes = r.ReadString();
            if (!indexes.empty()) AddIndexes(*record, engine::TrimEnd(indexes), false);
            return record;
        });
        // The outer optional is empty when the file could not be read. A record found here
        // replaces the one just migrated from the first file, both in the store and in the result.
        if (read && *read) {
            Save(**read);
            return **read;
        }
    }
    return fallback ? *fallback : SaveBattlePass();
}

void BattlePassInFile::Save(SaveBattlePass value) {
    engine::Debug::Log("BattlePassInFile.Save");
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void BattlePassInFile::ClearSaveData() {
    if (!IsSaveExist()) return;
    // The older file has to go with the key; left behind, it would be read by the next Load and
    // bring the record back.
    engine::File::Delete(SaveSupport::OlderFilePath(Key()));
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
