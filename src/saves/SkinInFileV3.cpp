/*
 * Serves the current skin record from its own text, and falls back to the second form when that
 * text is missing or empty. A migration loads, converts, saves and then clears, in that order.
 */
#include "saves/SkinInFileV3.h"

#include "engine/codec/JsonConvert.h"
#include "engine/storage/File.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::SkinSaveV3Path;
}
std::string FilePath() {
    return SaveSupport::OlderFilePath(Key());
}
}  // namespace

bool SkinInFileV3::_isSaveV3Exist() {
    return PlayerPrefsExtension::HasKey(Key()) || engine::File::Exists(FilePath());
}

CharacterSkinID SkinInFileV3::Load() {
    std::string text = PlayerPrefsExtension::HasKey(Key()) ? PlayerPrefsExtension::GetString(Key(), "") : "";
    if (!text.empty()) {
        auto parsed = SaveSupport::ParseStored<CharacterSkinID>(Key(), text);
        return parsed ? *parsed : CharacterSkinID();
    }
    if (_v2->IsSaveExist()) {
        CharacterSkinID skin = _v2->Load();
        skin.ReassignSkinID();
        // Saved with the new ids, since later loads return the text without converting. It also
        // has to follow _v2->Load(), where the first form deletes "SkinSave", the key written
        // here.
        Save(skin);
        _v2->ClearSaveData();
        return skin;
    }
    return CharacterSkinID();
}

void SkinInFileV3::Save(CharacterSkinID value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void SkinInFileV3::ClearSaveData() {
    if (!_isSaveV3Exist()) return;
    engine::File::Delete(FilePath());
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
