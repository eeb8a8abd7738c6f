#pragma once
// The skin choice in its second form: JSON under "SkinSaveV2", or the reflective handler's file
// of the record; migrates the first form the first time it is read.
#include <memory>

#include "economy/CharacterSkinID.h"
#include "saves/ISaveObject.h"
#include "saves/SaveHandler.h"

namespace Tolvern::Saves {

class SkinInFileV2 : public ISaveObject<CharacterSkinID> {
public:
    explicit SkinInFileV2(std::shared_ptr<ISaveObject<CharacterSkinID>> oldV1) : _v1(std::move(oldV1)) {}

    bool IsSaveExist() override { return _isSaveV2Exist() || _v1->IsSaveExist(); }
    CharacterSkinID Load() override;
    void Save(CharacterSkinID value) override;
    // This form's key and reflective file only; the first form is left alone.
    void ClearSaveData() override;

private:
    bool _isSaveV2Exist() const;

    SaveHandler _saveHandler;
    std::shared_ptr<ISaveObject<CharacterSkinID>> _v1;
};

}  // namespace Tolvern::Saves
