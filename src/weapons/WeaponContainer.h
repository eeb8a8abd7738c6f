#pragma once
// A holster of a fixed set of guns of its own (one per type), switched on and off in place.
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/scene/Behaviour.h"
#include "weapons/IWeaponProvider.h"

namespace Tolvern::Weapon {

class WeaponContainer : public engine::Behaviour, public IWeaponProvider {
public:
    std::vector<Weapon*> _weapons;  // template
    Weapon* _currentWeapon = nullptr;

    // A type none of its guns has throws "Weapon not found: <type>".
    Weapon* SwitchTo(WeaponType weaponType) override;
    void DisableCurrentWeapon() override;

private:
    void BuildHolster();
    engine::Dictionary<WeaponType, Weapon*> _holster;
    bool _built = false;
};

}  // namespace Tolvern::Weapon
