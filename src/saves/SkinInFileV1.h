#pragma once
// The skin choice in its first form: JSON under "SkinSave", or the older binary file
// "SkinSave" (version 1: body id, then head id).
#include <string>

#include "economy/CharacterSkinID.h"
#include "saves/ISaveObject.h"

namespace Tolvern::Saves {

class SkinInFileV1 : public ISaveObject<CharacterSkinID> {
public:
    bool IsSaveExist() override;
    // The stored text, else the older file (stored under the key, the file stays), else the
    // default. A text or file that cannot be read is kept aside and logged.
    CharacterSkinID Load() override;
    void Save(CharacterSkinID value) override;
    void ClearSaveData() override;

    static std::string skinPath();
};

}  // namespace Tolvern::Saves
