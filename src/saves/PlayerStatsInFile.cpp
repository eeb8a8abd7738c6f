/*
 * Keeps the progress record as JSON text under one key and takes over an older binary file when
 * there is no usable text. Load tries the text, then the file, then falls back to the default
 * record. The same key gives the file's path, so the existence check and the clearing cover both
 * places.
 */
#include "saves/PlayerStatsInFile.h"

#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "engine/text/Format.h"
#include "saves/EncryptionStream.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {

const std::string& Key() {
    return PlayerPrefsExtension::savingPath;
}

// The fields shared by versions 2 to 6, then what each later version adds.
PlayerStatsData ReadVersion(engine::BinaryReader& r, int version) {
    // Starting from the default record gives a value to whatever the file's version lacks. The
    // reads must keep this order, as the file has no field names.
    PlayerStatsData d = PlayerStatsInFile::DefaultRecord();
    r.ReadInt32();  // the stored level is not used; every version starts at level 1
    d.Level = 1;
    d.LevelCount = r.ReadInt32();
    d.Wins = r.ReadInt32();
    if (version == 1) {
        // Version 1 has two texts where later versions have the loop; they are read only to move
        // past them.
        r.ReadString();
        r.ReadString();
        d.LevelLoop = 1;
    } else {
        d.LevelLoop = r.ReadInt32();
    }
    d.IsTutorialDone = r.ReadBoolean();
    d.WinRank = version >= 3 ? r.ReadInt32() : 1;
    // Before version 4 the flag is worked out from the level count: 5 gives false, 6 gives true.
    d.HasWinLevels = version >= 4 ? r.ReadBoolean() : d.LevelCount > 5;
    d.HasRated = version >= 5 ? r.ReadBoolean() : false;
    if (version >= 6) {
        int count = r.ReadInt32();
        for (int i = 0; i < count; ++i) {
            std::string name = r.ReadString();
            // Read before the name is judged, so a refused name still uses up its flag and the
            // next pair starts in the right place.
            bool flag = r.ReadBoolean();
            GameMode mode;
            // Only names: a number in the file is no mode name.
            bool isName =
                !name.empty() && !(name[0] >= '0' && name[0] <= '9') && name[0] != '-' && name[0] != '+';
            if (isName && name.find(',') == std::string::npos && engine::Enum::TryParse(name, true, mode)) {
                d.GameModes.Set(mode, flag);
            }
        }
    }
    return d;
}

}  // namespace

PlayerStatsData PlayerStatsInFile::DefaultRecord() {
    return PlayerStatsData(1, 1, 0, 1, false, 1, false, false, {});
}

bool PlayerStatsInFile::IsSaveExist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(SaveSupport::OlderFilePath(Key()));
}

PlayerStatsData PlayerStatsInFile::Load() {
    if (!IsSaveExist()) return DefaultRecord();
    if (PlayerPrefsExtension::HasKey(Key())) {
        std::string text = PlayerPrefsExtension::GetString(Key(), "");
        if (!text.empty()) {
            engine::Debug::Log(Key() + "数据:" + text);
            // Text that does not parse does not end the load; the older file gets its turn next.
            if (auto record = SaveSupport::ParseStored<PlayerStatsData>(Key(), text)) {
                engine::Debug::Log(engine::Format("saving数据反序列化:{0}", PlayerStatsData::FullTypeName));
                return *record;
            }
        }
    }
    std::string path = SaveSupport::OlderFilePath(Key());
    if (engine::File::Exists(path)) {
        auto read = SaveSupport::ReadOlderFile<EncryptionStream2>(path, [](engine::BinaryReader& r) {
            int version = r.ReadByte();
            return version >= 1 && version <= 6 ? ReadVersion(r, version) : DefaultRecord();
        });
        if (read) {
            // Stored at once, so the next load finds the key and does not read the file again. The
            // file itself stays until ClearSaveData.
            Save(*read);
            return *read;
        }
    }
    return DefaultRecord();
}

void PlayerStatsInFile::Save(PlayerStatsData value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void PlayerStatsInFile::ClearSaveData() {
    if (!IsSaveExist()) return;
    // Both must go: with the file left behind, the next Load would bring the old progress back.
    engine::File::Delete(SaveSupport::OlderFilePath(Key()));
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
