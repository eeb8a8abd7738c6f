#pragma once
// The skin choice as the game reads and writes it: JSON under "SkinSave". The older forms are
// migrated through the second form the first time it is read, with their ids converted.
#include <memory>

#include "economy/CharacterSkinID.h"
#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class SkinInFileV3 : public ISaveObject<CharacterSkinID> {
public:
    explicit SkinInFileV3(std::shared_ptr<ISaveObject<CharacterSkinID>> oldV2) : _v2(std::move(oldV2)) {}

    bool IsSaveExist() override { return _isSaveV3Exist() || _v2->IsSaveExist(); }
    // A stored text that does not parse gives the default record (the text is kept aside).
    CharacterSkinID Load() override;
    void Save(CharacterSkinID value) override;
    // This form's key and file only; the second form is left alone.
    void ClearSaveData() override;

private:
    static bool _isSaveV3Exist();

    std::shared_ptr<ISaveObject<CharacterSkinID>> _v2;
};

}  // namespace Tolvern::Saves
