#pragma once
// The weapon in hand, kept as its number by a wrapped integer save object; a stored number that
// is no weapon reads as Pistol.
#include <memory>

#include "saves/ISaveObject.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Saves {

class PlayerWeaponInPlayerPrefs final : public ISaveObject<WeaponType> {
public:
    explicit PlayerWeaponInPlayerPrefs(std::shared_ptr<ISaveObject<int>> wrappee)
        : _wrappee(std::move(wrappee)) {}
    void Save(WeaponType value) override { _wrappee->Save(static_cast<int>(value)); }
    WeaponType Load() override;
    void ClearSaveData() override { _wrappee->ClearSaveData(); }
    bool IsSaveExist() override { return _wrappee->IsSaveExist(); }

private:
    std::shared_ptr<ISaveObject<int>> _wrappee;
};

}  // namespace Tolvern::Saves
