/*
 * Keeps the skin record between the first and third forms. A load tries its own key, then the
 * first form, then the reflective handler's file, and whatever the latter two yield is saved under
 * the key. Ids pass through unconverted; SkinInFileV3 converts them and then clears this form.
 */
#include "saves/SkinInFileV2.h"

#include "engine/codec/JsonConvert.h"
#include "engine/log/Debug.h"
#include "engine/storage/File.h"
#include "saves/PlayerPrefsExtension.h"
#include "saves/SaveSupport.h"

namespace Tolvern::Saves {
namespace {
const std::string& Key() {
    return PlayerPrefsExtension::SkinSaveV2Path;
}
}  // namespace

bool SkinInFileV2::_isSaveV2Exist() const {
    return PlayerPrefsExtension::HasKey(Key()) ||
           engine::File::Exists(_saveHandler.FilePath<CharacterSkinID>());
}

CharacterSkinID SkinInFileV2::Load() {
    if (auto stored = SaveSupport::LoadStoredJson<CharacterSkinID>(Key())) {
        // The JSON text carries no version, so the parsed record is marked here.
        stored->Version = 2;
        return *stored;
    }
    if (_v1->IsSaveExist()) {
        CharacterSkinID skin = _v1->Load();
        Save(skin);
        // Cleared after Save, so that a stop between the two leaves the choice stored.
        _v1->ClearSaveData();
        return skin;
    }
    std::string handlerFile = _saveHandler.FilePath<CharacterSkinID>();
    if (engine::File::Exists(handlerFile)) {
        CharacterSkinID skin;
        try {
            _saveHandler.LoadPublicField(skin);
        } catch (const std::exception& e) {
            SaveSupport::LogLoadError(e);
            std::string aside = SaveSupport::KeepDamagedFile(handlerFile);
            engine::Debug::LogError("Older save file '" + handlerFile +
                                    "' could not be read; it is kept as '" + aside +
                                    "', and the skin choice starts from the default items.");
            // Nothing is saved here; the caller gets old id 0 on both sides, which SkinInFileV3
            // turns into the default items.
            return CharacterSkinID();
        }
        skin.Version = 2;
        Save(skin);
        return skin;
    }
    return CharacterSkinID();
}

void SkinInFileV2::Save(CharacterSkinID value) {
    std::string text = engine::JsonConvert::SerializeObject(value);
    SaveSupport::LogSaved(Key(), text);
    PlayerPrefsExtension::SetString(Key(), text);
}

void SkinInFileV2::ClearSaveData() {
    if (!_isSaveV2Exist()) return;
    engine::File::Delete(_saveHandler.FilePath<CharacterSkinID>());
    PlayerPrefsExtension::DeleteKey(Key());
}

}  // namespace Tolvern::Saves
