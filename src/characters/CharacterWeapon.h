#pragma once
#include "engine/scene/Behaviour.h"
#include "weapons/WeaponType.h"

namespace Tolvern::Weapon {
class PreviewWeaponContainer;
}

namespace Tolvern {

class CharacterIK;

// The gun in the hands of the main menu's showcase character.
class CharacterWeapon : public engine::Behaviour {
public:
    // --- scene values
    ::Tolvern::Weapon::PreviewWeaponContainer* _mainMenuWeaponContainer = nullptr;
    CharacterIK* _mainMenuCharacterIK = nullptr;

    ::Tolvern::WeaponType _currentCharacterWeapon = ::Tolvern::WeaponType::Pistol;
    ::Tolvern::WeaponType PlayerWeapon() const { return _currentCharacterWeapon; }

    // Shows the preview gun of that type and puts the model's hands on its grips. Called
    // whenever the player's gun changes.
    void SetPlayerWeapon(::Tolvern::WeaponType type);
};

}  // namespace Tolvern
